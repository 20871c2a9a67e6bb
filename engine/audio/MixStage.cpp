#include "engine/audio/MixStage.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kRate = static_cast<float>(AudioClip::kSampleRate);
// The effects' envelope falls by half in this many seconds once they stop.
constexpr float kEnvelopeFallSeconds = 0.05f;

// The per-sample coefficient of a one-pole follower that covers 1 - 1/e of
// the way in seconds.
float Pole(float seconds) { return 1.0f - std::exp(-1.0f / (seconds * kRate)); }

}  // namespace

MixStage::MixStage() : limiter_(AudioClip::kSampleRate) {
    rampStep_ = 1.0f / (kRampSeconds * kRate);
    effectsFall_ = 1.0f - std::pow(0.5f, 1.0f / (kEnvelopeFallSeconds * kRate));
    duckAttack_ = Pole(kDuckAttackSeconds);
    duckRelease_ = Pole(kDuckReleaseSeconds);
}

MixStage::Voice* MixStage::Find(int voice) {
    return voice >= 0 && voice < static_cast<int>(voices_.size()) ? &voices_[voice] : nullptr;
}

const MixStage::Voice* MixStage::Find(int voice) const {
    return voice >= 0 && voice < static_cast<int>(voices_.size()) ? &voices_[voice] : nullptr;
}

void MixStage::Release(Voice& v) {
    if (v.playing && v.level > 0) {
        Voice tail = v;
        tail.gain = 0;
        tails_.push_back(std::move(tail));
    }
    v.playing = false;
}

void MixStage::Start(int voice, std::shared_ptr<const AudioClip> clip, bool loop, float gain, AudioGroup group) {
    if (voice < 0) return;
    if (voice >= static_cast<int>(voices_.size())) voices_.resize(voice + 1);
    Voice& v = voices_[voice];
    Release(v);
    v.clip = std::move(clip);
    v.group = group;
    v.loop = loop;
    v.gain = std::clamp(gain, 0.0f, kMaxGain);
    v.position = 0;
    v.stream.reset();
    if (v.clip && v.clip->IsStreamed()) {
        std::string error;
        v.stream = OggStream::Open(v.clip->StreamPath(), &error);
        if (!v.stream) v.clip.reset();  // the bank checked it: the file went since
    }
    // A clip in memory starts at its level: its own first samples shape its
    // onset. Music read from a file begins inside its piece (its start already
    // sounds like its end going round), so it rises over one ramp instead.
    v.level = v.stream ? 0.0f : v.gain;
    v.playing = v.clip && v.clip->Length() > 0;
}

void MixStage::Stop(int voice) {
    if (Voice* v = Find(voice)) Release(*v);
}

bool MixStage::IsPlaying(int voice) const {
    const Voice* v = Find(voice);
    return v && v->playing;
}

void MixStage::SetGain(int voice, float gain) {
    if (Voice* v = Find(voice)) v->gain = std::clamp(gain, 0.0f, kMaxGain);
}

bool MixStage::Mix(Voice& v, float* sum, std::size_t frames) {
    auto ramp = [&] {
        if (v.level != v.gain)
            v.level = v.level < v.gain ? std::min(v.gain, v.level + rampStep_) : std::max(v.gain, v.level - rampStep_);
    };
    if (v.stream) {
        streamed_.resize(frames * kChannels);
        const std::size_t got = v.stream->Read(streamed_.data(), frames, v.loop);
        for (std::size_t i = 0; i < got; ++i) {
            ramp();
            sum[2 * i] += streamed_[2 * i] * v.level;
            sum[2 * i + 1] += streamed_[2 * i + 1] * v.level;
        }
        return got == frames;
    }
    const std::vector<int16_t>& samples = v.clip->Samples();
    const std::size_t length = v.clip->Length();
    for (std::size_t i = 0; i < frames; ++i) {
        if (v.position >= length) {
            if (!v.loop) return false;
            v.position = 0;
        }
        ramp();
        // A clip without samples (one nobody made) plays its length in silence.
        if (v.position < samples.size()) {
            const float s = samples[v.position] * (v.level / 32768.0f);
            sum[2 * i] += s;
            sum[2 * i + 1] += s;
        }
        ++v.position;
    }
    return v.position < length || v.loop;
}

void MixStage::Render(int16_t* out, std::size_t frames, float* musicStem, float* effectsStem) {
    music_.assign(frames * kChannels, 0.0f);
    effects_.assign(frames * kChannels, 0.0f);
    if (!paused_) {
        for (Voice& v : voices_) {
            if (!v.playing) continue;
            if (!Mix(v, v.group == AudioGroup::Music ? music_.data() : effects_.data(), frames)) {
                v.playing = false;
                v.stream.reset();
            }
        }
        for (Voice& t : tails_) {
            const bool going = Mix(t, t.group == AudioGroup::Music ? music_.data() : effects_.data(), frames);
            if (!going) t.level = 0;
        }
        tails_.erase(std::remove_if(tails_.begin(), tails_.end(), [](const Voice& t) { return t.level <= 0; }),
                     tails_.end());
    }
    master_.resize(frames * kChannels);
    for (std::size_t i = 0; i < frames; ++i) {
        // The dip follows the effects' envelope: down quickly, back slowly.
        const float e = std::max(std::fabs(effects_[2 * i]), std::fabs(effects_[2 * i + 1]));
        effectsLevel_ = e > effectsLevel_ ? e : effectsLevel_ - (effectsLevel_ - e) * effectsFall_;
        const float target = 1.0f - (1.0f - kDuckGain) * std::min(1.0f, effectsLevel_ / kDuckFullLevel);
        duck_ += (target - duck_) * (target < duck_ ? duckAttack_ : duckRelease_);
        for (int c = 0; c < kChannels; ++c) {
            const std::size_t k = i * kChannels + c;
            music_[k] *= duck_;
            master_[k] = music_[k] + effects_[k];
        }
    }
    if (musicStem) std::copy(music_.begin(), music_.end(), musicStem);
    if (effectsStem) std::copy(effects_.begin(), effects_.end(), effectsStem);
    limiter_.Process(master_.data(), frames);
    for (std::size_t i = 0; i < frames * kChannels; ++i)
        out[i] = static_cast<int16_t>(std::lround(std::clamp(master_[i] * 32768.0f, -32768.0f, 32767.0f)));
}

}  // namespace engine
