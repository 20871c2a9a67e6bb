/*
 * Routes numbered voices to one audio output and works out how loud each is. A source acquires a
 * voice, starts and stops clips on it and releases it. A start with a pending clip is parked in
 * waiting_ until Update finds the clip ready. The output is opened on first need, so level and
 * pause changes made earlier are kept here and applied later. Each voice's gain combines its
 * source's volume, the group level and the group trim.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SdlAudioOutput.h"
#include "engine/audio/SilentAudioOutput.h"
#include "engine/core/Log.h"

namespace engine {

AudioMixer::AudioMixer(Backend backend, GroupNames groups) : backend_(backend), groups_(std::move(groups)) {}

AudioMixer::AudioMixer(std::unique_ptr<AudioOutput> output, GroupNames groups)
    : groups_(std::move(groups)), output_(std::move(output)) {}

AudioMixer::~AudioMixer() {
    // Entries leave sources_ through ReleaseVoice, so any left here belong to voices never given
    // back.
    if (!sources_.empty()) Log::Warning("[Audio] mixer destroyed while players still use it");
}

// Voices keep their numbers, but their sound is stopped on the old output and waiting starts are
// dropped, so nothing plays on the new one until it is started again. After a null output the next
// start opens one.
void AudioMixer::UseOutput(std::unique_ptr<AudioOutput> output) {
    for (const auto& [voice, source] : sources_)
        if (output_) output_->Stop(voice);
    waiting_.clear();
    output_ = std::move(output);
    if (output_) output_->SetPaused(paused_);
}

AudioOutput& AudioMixer::Output() {
    if (!output_) {
        if (backend_ == Backend::System) {
            std::string reason;
            output_ = SdlAudioOutput::Open(&reason);
            if (!output_) Log::Info("[Audio] " + reason + "; sound stays silent");
        }
        // Keeping the silent output means a failed device is not tried again on every start.
        if (!output_) output_ = std::make_unique<SilentAudioOutput>();
        output_->SetPaused(paused_);
    }
    return *output_;
}

float AudioMixer::DecibelsToGain(float decibels) {
    if (!(decibels > kSilenceDb)) return 0;  // also NaN
    // 20 dB is a factor of ten in amplitude: above the silence floor, -20 dB gives 0.1 and 0 dB
    // gives 1. Positive levels are held at 1.
    return std::clamp(std::pow(10.0f, decibels / 20.0f), 0.0f, 1.0f);
}

// The level is stored as given, so GetFloat returns the same number even where the gain is
// clamped. An unknown name changes nothing and returns false.
bool AudioMixer::SetFloat(const std::string& name, float decibels) {
    if (name == groups_.music) {
        musicDb_ = decibels;
        Relevel(AudioGroup::Music);
        return true;
    }
    if (name == groups_.effects) {
        effectsDb_ = decibels;
        Relevel(AudioGroup::Effects);
        return true;
    }
    return false;
}

bool AudioMixer::GetFloat(const std::string& name, float& decibels) const {
    if (name == groups_.music) {
        decibels = musicDb_;
        return true;
    }
    if (name == groups_.effects) {
        decibels = effectsDb_;
        return true;
    }
    return false;
}

// Trims replace the earlier ones and, unlike group levels, may amplify: the upper limit of 12 dB
// is a factor of about 3.98.
void AudioMixer::SetTrims(float musicDb, float effectsDb) {
    auto gain = [](float db) { return std::pow(10.0f, std::clamp(db, kSilenceDb, 12.0f) / 20.0f); };
    musicTrim_ = gain(musicDb);
    effectsTrim_ = gain(effectsDb);
    Relevel(AudioGroup::Music);
    Relevel(AudioGroup::Effects);
}

float AudioMixer::GroupGain(AudioGroup group) const {
    return DecibelsToGain(group == AudioGroup::Music ? musicDb_ : effectsDb_);
}

void AudioMixer::SetPaused(bool paused) {
    paused_ = paused;
    if (output_) output_->SetPaused(paused);
}

void AudioMixer::Update(float unscaledDt) {
    // Advanced before the waiting clips start, so a clip started below does not lose this frame's
    // time from its beginning.
    if (output_) output_->Advance(unscaledDt);
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        auto source = sources_.find(it->first);
        // The clip is looked up afresh, so the voice plays whatever its source holds now, not what
        // it held at Start.
        if (source == sources_.end() || !source->second->Clip()) {
            it = waiting_.erase(it);
        } else if (source->second->Clip()->IsReady()) {
            // Heard from its beginning as soon as it exists: the first frame
            // does not wait for the synthesis, the clip only starts a little later.
            Output().Start(it->first, source->second->Clip(), it->second, VoiceGain(*source->second),
                           source->second->Group());
            it = waiting_.erase(it);
        } else {
            ++it;
        }
    }
}

void AudioMixer::Start(AudioSource& source, int voice, bool loop) {
    const std::shared_ptr<const AudioClip>& clip = source.Clip();
    if (!clip) return;
    if (clip->IsReady()) {
        // An older waiting entry would otherwise start the voice a second time on the next Update.
        waiting_.erase(voice);
        Output().Start(voice, clip, loop, VoiceGain(source), source.Group());
    } else {
        // Cut off what the voice played, as a start would.
        if (output_) output_->Stop(voice);
        // A repeated start overwrites the entry, so the latest loop choice counts.
        waiting_[voice] = loop;
    }
}

void AudioMixer::Stop(int voice) {
    waiting_.erase(voice);
    // Before the first Play there is no output yet and nothing to silence.
    if (output_) output_->Stop(voice);
}

// Released numbers are reused before new ones are made: with 5 and 2 free, 2 is handed out. The
// list is in release order, hence the search.
int AudioMixer::AcquireVoice(AudioSource* source) {
    int voice;
    if (!freeVoices_.empty()) {
        // Lowest free voice first, so the device needs as few channels as possible.
        auto lowest = std::min_element(freeVoices_.begin(), freeVoices_.end());
        voice = *lowest;
        freeVoices_.erase(lowest);
    } else {
        voice = nextVoice_++;
    }
    sources_[voice] = source;
    return voice;
}

void AudioMixer::ReleaseVoice(int voice) {
    // A second release must stop here, or the number would be listed as free twice and two sources
    // could get the same voice.
    if (sources_.erase(voice) == 0) return;
    waiting_.erase(voice);
    if (output_) output_->Stop(voice);
    freeVoices_.push_back(voice);
}

// For example volume 0.5, a group at -20 dB (0.1) and a trim of 2 give 0.1.
float AudioMixer::VoiceGain(const AudioSource& source) const {
    return source.Volume() * GroupGain(source.Group()) *
           (source.Group() == AudioGroup::Music ? musicTrim_ : effectsTrim_);
}

void AudioMixer::Relevel(AudioGroup group) {
    // Nothing is lost by returning, as Start works out the gain from the current levels.
    if (!output_) return;  // nothing plays before the output exists
    for (const auto& [voice, source] : sources_) {
        if (source->Group() == group) output_->SetGain(voice, VoiceGain(*source));
    }
}

}  // namespace engine
