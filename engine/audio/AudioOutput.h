#pragma once
// Where the mixer's voices end up: a sound device, or nowhere. A voice is one
// playback slot, numbered from 0 by the mixer; each plays one clip at a time.
// All calls come from the main thread.
#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

// The mixer's two output groups, each with its own level.
enum class AudioGroup { Music, Effects };

class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    // Starts clip from its beginning on voice at gain (0..4: 1 is the clip's own level) in group, cutting
    // off whatever the voice played; loop repeats it until Stop.
    virtual void Start(int voice, std::shared_ptr<const AudioClip> clip, bool loop, float gain, AudioGroup group) = 0;
    // Silences voice; no effect on a quiet voice.
    virtual void Stop(int voice) = 0;
    // True while voice has a clip that has not ended (also while paused).
    virtual bool IsPlaying(int voice) const = 0;
    // Changes voice's level (as Start's gain), also mid-clip.
    virtual void SetGain(int voice, float gain) = 0;
    // Holds (true) or resumes (false) every voice, also voices started while held.
    virtual void SetPaused(bool paused) = 0;
    // Moves playback on by seconds of real time; a device plays on its own and ignores it.
    virtual void Advance(float seconds) = 0;
    // True when nothing is heard (no device).
    virtual bool IsSilent() const = 0;
};

}  // namespace engine
