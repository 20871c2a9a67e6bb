#pragma once
// The game's one audio mixer: owns the output (a sound device, or silence),
// hands out voices to players, and exposes two levels in decibels, one per
// output group, under the names the application gives (0 is full level, -100
// silence). It also holds the global audio pause. The device is
// opened on first use; when none can be opened the mixer goes on silently.
// Main thread only; create it before any AudioSource and destroy it after the last.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioOutput.h"

namespace engine {

class AudioSource;

class AudioMixer {
public:
    enum class Backend {
        System,  // the sound device, or silence when there is none
        Silent,  // never opens a device (headless driver, tests)
    };

    // Names of the exposed level parameters.
    struct GroupNames {
        std::string music;
        std::string effects;
    };
    // The level that means silence; anything at or below it is muted.
    static constexpr float kSilenceDb = -80.0f;

    AudioMixer(Backend backend, GroupNames groups);
    // Uses output as given (tests hand in a SilentAudioOutput they keep a pointer to).
    AudioMixer(std::unique_ptr<AudioOutput> output, GroupNames groups);
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Sets an exposed parameter in decibels and re-levels every playing voice of
    // its group; false for an unknown name. Levels above 0 dB are held at 0.
    bool SetFloat(const std::string& name, float decibels);
    // Reads an exposed parameter into decibels; false for an unknown name.
    bool GetFloat(const std::string& name, float& decibels) const;
    // Sets each group's fixed level in the mix, in decibels (the balance of
    // the groups; applied with the parameters, at most +12 dB).
    void SetTrims(float musicDb, float effectsDb);
    // The linear gain (0..1) a group currently gets from its parameter.
    float GroupGain(AudioGroup group) const;
    // 10^(dB/20), held to 0..1; kSilenceDb and below give 0.
    static float DecibelsToGain(float decibels);

    // Holds every voice (true) or lets them all go on (false), like a game-wide
    // pause of sound; players keep their clips and positions while held.
    void SetPaused(bool paused);
    bool IsPaused() const { return paused_; }

    // Starts the players whose pending clips have become ready, and moves silent
    // playback on by real (unscaled) time; call once per frame.
    void Update(float unscaledDt);
    // True while voice waits for its clip's samples to start it.
    bool IsWaiting(int voice) const { return waiting_.count(voice) != 0; }
    // True while any player waits for its clip (the loop should not idle meanwhile).
    bool AnyWaiting() const { return !waiting_.empty(); }

    // Plays through output from now on (a headless run's recording); what
    // played on the old one is cut off.
    void UseOutput(std::unique_ptr<AudioOutput> output);
    // The output in use, opening the device on first call.
    AudioOutput& Output();
    // True when nothing is heard (silent backend, or no device could be opened).
    bool IsSilent() { return Output().IsSilent(); }

private:
    friend class AudioSource;
    int AcquireVoice(AudioSource* source);
    void ReleaseVoice(int voice);
    // Starts source's clip on its voice now, or once the clip is ready.
    void Start(AudioSource& source, int voice, bool loop);
    // Silences voice, also one still waiting for its clip.
    void Stop(int voice);
    // The gain voice of source should play at now.
    float VoiceGain(const AudioSource& source) const;
    void Relevel(AudioGroup group);

    Backend backend_ = Backend::System;
    GroupNames groups_;
    std::unique_ptr<AudioOutput> output_;
    float musicDb_ = 0;
    float effectsDb_ = 0;
    float musicTrim_ = 1;
    float effectsTrim_ = 1;
    bool paused_ = false;
    std::map<int, AudioSource*> sources_;  // voice -> its player
    std::map<int, bool> waiting_;          // voice -> loop, for a clip still being made
    std::vector<int> freeVoices_;
    int nextVoice_ = 0;
};

}  // namespace engine
