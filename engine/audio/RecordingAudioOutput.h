#pragma once
// An output that a headless run records instead of a sound device: the voices
// are mixed by the same stage a device uses, as the fixed clock moves on
// (Advance), and written into a folder as "mix.wav" (what a player would
// hear, 16-bit stereo) and the groups alone as "music.wav" and "effects.wav"
// (32-bit float, as they enter the master sum). The same script gives the
// same files.
#include <memory>
#include <string>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/MixStage.h"
#include "engine/audio/WavWriter.h"

namespace engine {

class RecordingAudioOutput : public AudioOutput {
public:
    // Creates the folder's three files; nullptr with *error set when it cannot.
    static std::unique_ptr<RecordingAudioOutput> Open(const std::string& folder, std::string* error);

    void Start(int voice, std::shared_ptr<const AudioClip> clip, bool loop, float gain, AudioGroup group) override;
    void Stop(int voice) override { stage_.Stop(voice); }
    bool IsPlaying(int voice) const override { return stage_.IsPlaying(voice); }
    void SetGain(int voice, float gain) override { stage_.SetGain(voice, gain); }
    void SetPaused(bool paused) override { stage_.SetPaused(paused); }
    // Mixes and writes the frames of seconds more play (fractions carry over).
    void Advance(float seconds) override;
    bool IsSilent() const override { return false; }

    // Completes the files; false when any could not be written whole.
    bool Finish();
    // Seconds recorded so far.
    double Seconds() const;

private:
    RecordingAudioOutput() = default;

    MixStage stage_;
    WavWriter mix_, music_, effects_;
    double owed_ = 0;  // frames due but not yet rendered (below one)
    uint64_t frames_ = 0;
};

}  // namespace engine
