#pragma once
// The game's one mixing stage: sums the voices that play into stereo frames
// of 16-bit samples at the clip rate. Levels move in short ramps and a voice
// cut off or stopped fades out, so no change of level clicks; the music dips
// a little while effects sound; and the master sum passes a look-ahead
// limiter, so nothing reaches full scale at any volume. The sound device's
// thread and the offline recording both mix through it, so what a recording
// measures is what a player hears. A streamed clip (music from an Ogg file)
// is read as it plays, by a reader of each voice's own. Not thread-safe: its
// owner serialises the calls.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/MasterLimiter.h"
#include "engine/audio/OggStream.h"

namespace engine {

class MixStage {
public:
    // Interleaved left, right.
    static constexpr int kChannels = 2;
    // A change of level, a cut-off or a stop takes this long (5 ms: quicker
    // than an ear hears a fade, slow enough that the step does not click).
    static constexpr float kRampSeconds = 0.005f;
    // How far the music dips under loud effects (0.6: about -4.4 dB), how loud
    // the effects must be for the whole dip, and how quickly it falls and recovers.
    static constexpr float kDuckGain = 0.6f;
    static constexpr float kDuckFullLevel = 0.25f;
    static constexpr float kDuckAttackSeconds = 0.015f;
    static constexpr float kDuckReleaseSeconds = 0.35f;

    // The highest voice gain taken: +12 dB, what a group's trim may add.
    static constexpr float kMaxGain = 4.0f;

    MixStage();

    // Starts clip from its beginning on voice at gain (0..kMaxGain) in group, cutting
    // off what the voice played; loop repeats it until Stop.
    void Start(int voice, std::shared_ptr<const AudioClip> clip, bool loop, float gain, AudioGroup group);
    // Silences voice; no effect on a quiet voice.
    void Stop(int voice);
    // True while voice has a clip that has not ended (also while paused).
    bool IsPlaying(int voice) const;
    // Changes voice's level (0..kMaxGain), also mid-clip.
    void SetGain(int voice, float gain);
    // Holds (true) or resumes (false) every voice; a held stage renders silence.
    void SetPaused(bool paused) { paused_ = paused; }

    // Mixes the next frames stereo frames into out (frames * kChannels samples).
    // When given, musicStem and effectsStem receive each group alone, as it
    // enters the master sum (floats, full scale 1; the music after its dip).
    void Render(int16_t* out, std::size_t frames, float* musicStem = nullptr, float* effectsStem = nullptr);
    // The music's dip now (1 = none), for tests.
    float DuckGain() const { return duck_; }
    // The lowest gain the limiter applied since the last call (1 = untouched).
    float TakeLowestLimiterGain() { return limiter_.TakeLowestGain(); }

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        std::shared_ptr<OggStream> stream;  // a streamed clip's reader, the voice's own
        AudioGroup group = AudioGroup::Effects;
        bool loop = false;
        bool playing = false;
        float gain = 0;            // the level asked for
        float level = 0;           // the level now, ramping to gain
        std::size_t position = 0;  // next sample of the clip
    };
    Voice* Find(int voice);
    const Voice* Find(int voice) const;
    // Lets what voice plays fade out on its own, as a tail.
    void Release(Voice& voice);
    // Adds frames of v into sum (stereo), ramping its level; false once it has ended.
    bool Mix(Voice& v, float* sum, std::size_t frames);

    std::vector<Voice> voices_;
    std::vector<Voice> tails_;            // cut-off voices fading out (gain 0)
    std::vector<float> music_, effects_;  // the groups' stereo sums of one Render
    std::vector<float> master_;           // the stereo sum for the limiter
    std::vector<float> streamed_;         // frames read from a stream
    MasterLimiter limiter_;
    float rampStep_ = 0;                  // level change per sample
    float effectsLevel_ = 0;              // the effects' envelope, for the dip
    float effectsFall_ = 0;
    float duck_ = 1;
    float duckAttack_ = 0, duckRelease_ = 0;
    bool paused_ = false;
};

}  // namespace engine
