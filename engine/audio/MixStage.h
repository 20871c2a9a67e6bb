#pragma once
// The game's one mixing stage: sums the voices that play into stereo frames
// of 16-bit samples at the clip rate. The sound device's thread and the
// offline recording both mix through it, so what a recording measures is what
// a player hears. Not thread-safe: its owner serialises the calls.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"

namespace engine {

class MixStage {
public:
    // Interleaved left, right.
    static constexpr int kChannels = 2;

    // Starts clip from its beginning on voice at gain (0..1) in group, cutting
    // off what the voice played; loop repeats it until Stop.
    void Start(int voice, std::shared_ptr<const AudioClip> clip, bool loop, float gain, AudioGroup group);
    // Silences voice; no effect on a quiet voice.
    void Stop(int voice);
    // True while voice has a clip that has not ended (also while paused).
    bool IsPlaying(int voice) const;
    // Changes voice's level (0..1), also mid-clip.
    void SetGain(int voice, float gain);
    // Holds (true) or resumes (false) every voice; a held stage renders silence.
    void SetPaused(bool paused) { paused_ = paused; }

    // Mixes the next frames stereo frames into out (frames * kChannels samples).
    // When given, musicStem and effectsStem receive each group alone, as it
    // enters the master sum (floats, full scale 1).
    void Render(int16_t* out, std::size_t frames, float* musicStem = nullptr, float* effectsStem = nullptr);

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        AudioGroup group = AudioGroup::Effects;
        bool loop = false;
        bool playing = false;
        float gain = 0;
        std::size_t position = 0;  // next sample of the clip
    };
    Voice* Find(int voice);
    const Voice* Find(int voice) const;

    std::vector<Voice> voices_;
    std::vector<float> music_, effects_;  // the groups' sums of one Render
    bool paused_ = false;
};

}  // namespace engine
