#include "engine/audio/MixStage.h"

#include <algorithm>
#include <cmath>

namespace engine {

MixStage::Voice* MixStage::Find(int voice) {
    return voice >= 0 && voice < static_cast<int>(voices_.size()) ? &voices_[voice] : nullptr;
}

const MixStage::Voice* MixStage::Find(int voice) const {
    return voice >= 0 && voice < static_cast<int>(voices_.size()) ? &voices_[voice] : nullptr;
}

void MixStage::Start(int voice, std::shared_ptr<const AudioClip> clip, bool loop, float gain, AudioGroup group) {
    if (voice < 0) return;
    if (voice >= static_cast<int>(voices_.size())) voices_.resize(voice + 1);
    Voice& v = voices_[voice];
    v.clip = std::move(clip);
    v.group = group;
    v.loop = loop;
    v.gain = std::clamp(gain, 0.0f, 1.0f);
    v.position = 0;
    v.playing = v.clip && v.clip->Length() > 0;
}

void MixStage::Stop(int voice) {
    if (Voice* v = Find(voice)) v->playing = false;
}

bool MixStage::IsPlaying(int voice) const {
    const Voice* v = Find(voice);
    return v && v->playing;
}

void MixStage::SetGain(int voice, float gain) {
    if (Voice* v = Find(voice)) v->gain = std::clamp(gain, 0.0f, 1.0f);
}

void MixStage::Render(int16_t* out, std::size_t frames, float* musicStem, float* effectsStem) {
    music_.assign(frames, 0.0f);
    effects_.assign(frames, 0.0f);
    if (!paused_) {
        for (Voice& v : voices_) {
            if (!v.playing) continue;
            const std::vector<int16_t>& samples = v.clip->Samples();
            const std::size_t length = v.clip->Length();
            std::vector<float>& sum = v.group == AudioGroup::Music ? music_ : effects_;
            for (std::size_t i = 0; i < frames; ++i) {
                if (v.position >= length) {
                    if (!v.loop) {
                        v.playing = false;
                        break;
                    }
                    v.position = 0;
                }
                // A clip without samples (one nobody made) plays its length in silence.
                if (v.position < samples.size()) sum[i] += samples[v.position] * (v.gain / 32768.0f);
                ++v.position;
            }
            if (v.playing && v.position >= length && !v.loop) v.playing = false;
        }
    }
    for (std::size_t i = 0; i < frames; ++i) {
        const float mixed = music_[i] + effects_[i];
        const auto sample = static_cast<int16_t>(std::lround(std::clamp(mixed * 32768.0f, -32768.0f, 32767.0f)));
        for (int c = 0; c < kChannels; ++c) {
            out[i * kChannels + c] = sample;
            if (musicStem) musicStem[i * kChannels + c] = music_[i];
            if (effectsStem) effectsStem[i * kChannels + c] = effects_[i];
        }
    }
}

}  // namespace engine
