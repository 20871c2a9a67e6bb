/*
 * Forwards each player's requests to the mixer under the voice number it holds from construction
 * to destruction.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"

namespace engine {

AudioSource::AudioSource(AudioMixer& mixer, AudioGroup group)
    : mixer_(mixer), group_(group), voice_(mixer.AcquireVoice(this)) {}

AudioSource::~AudioSource() { mixer_.ReleaseVoice(voice_); }

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    if (clip == clip_) return;
    // Also cancels a pending start, so the new clip waits for its own Play.
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::Play() { mixer_.Start(*this, voice_, loop_); }

void AudioSource::Stop() { mixer_.Stop(voice_); }

bool AudioSource::IsPlaying() const {
    // Looks at output_ directly because calling Output() would open the device just to answer a
    // question.
    return mixer_.IsWaiting(voice_) || (mixer_.output_ && mixer_.output_->IsPlaying(voice_));
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    Relevel();
}

void AudioSource::SetGroup(AudioGroup group) {
    group_ = group;
    Relevel();
}

void AudioSource::Relevel() {
    if (mixer_.output_) mixer_.output_->SetGain(voice_, mixer_.VoiceGain(*this));
}

}  // namespace engine
