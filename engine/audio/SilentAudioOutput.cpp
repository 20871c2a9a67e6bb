/*
 * Simulates playback with no device: Start creates or reuses a voice in voices_, and its position
 * moves only when the caller passes time to Advance. Start, Stop and Advance log what happened in
 * history_ through Record. A voice marked playing always has a clip, so the other methods read its
 * name or length without a null check.
 */
#include "engine/audio/SilentAudioOutput.h"

#include <cmath>

namespace engine {

void SilentAudioOutput::Start(int voice, std::shared_ptr<const AudioClip> clip, bool loop, float gain, AudioGroup) {
    Voice& v = voices_[voice];
    // Read before v.clip is replaced below, or the name of the interrupted clip would be lost.
    std::string cutOff = v.playing && v.clip ? v.clip->Name() : std::string();
    v.clip = std::move(clip);
    v.loop = loop;
    v.gain = gain;
    v.position = 0;
    // A null clip leaves the voice idle and records no event.
    v.playing = v.clip != nullptr;
    if (v.playing) Record({EventKind::Started, voice, v.clip->Name(), cutOff});
}

void SilentAudioOutput::Stop(int voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end() || !it->second.playing) return;
    it->second.playing = false;
    Record({EventKind::Stopped, voice, it->second.clip->Name(), ""});
}

bool SilentAudioOutput::IsPlaying(int voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && it->second.playing;
}

void SilentAudioOutput::SetGain(int voice, float gain) {
    auto it = voices_.find(voice);
    if (it != voices_.end()) it->second.gain = gain;
}

void SilentAudioOutput::Advance(float seconds) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (paused_ || !(seconds > 0)) return;
    for (auto& [id, v] : voices_) {
        if (!v.playing) continue;
        float length = v.clip->Duration();
        v.position += seconds;
        if (v.position < length) continue;
        // Wrapping keeps the overshoot: a 2 s loop at 1.5 s advanced by 3 s reaches 4.5 and
        // continues at 0.5. A loop of zero length ends instead, as fmod by 0 gives NaN.
        if (v.loop && length > 0) {
            v.position = std::fmod(v.position, length);
        } else {
            v.playing = false;
            v.position = length;
            Record({EventKind::Ended, id, v.clip->Name(), ""});
        }
    }
}

std::string SilentAudioOutput::PlayingClip(int voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && it->second.playing ? it->second.clip->Name() : std::string();
}

float SilentAudioOutput::Gain(int voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() ? it->second.gain : 0.0f;
}

float SilentAudioOutput::Position(int voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() ? it->second.position : 0.0f;
}

int SilentAudioOutput::StartCount(const std::string& clip) const {
    int count = 0;
    for (const Event& e : history_) {
        if (e.kind == EventKind::Started && e.clip == clip) ++count;
    }
    return count;
}

void SilentAudioOutput::Record(Event event) {
    history_.push_back(std::move(event));
    while (history_.size() > kHistoryLimit) history_.pop_front();
}

}  // namespace engine
