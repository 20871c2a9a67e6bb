#pragma once
// The sound device through SDL: the device's thread asks for each buffer and
// the game's own mixing stage fills it (the same stage a headless recording
// mixes through). Calls from the main thread lock the device for the moment
// they change the stage. Opened by Open(), which refuses dummy drivers so
// that machines without a real device fall back to the silent output; SDL's
// disk driver is taken only when SDL_DISKAUDIOFILE names its file (a sink at
// a real pace).
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/MixStage.h"

namespace engine {

class SdlAudioOutput : public AudioOutput {
public:
    // Starts SDL audio and opens the device; nullptr with *reason set when there
    // is no usable device (no sound card, SDL_AUDIODRIVER=dummy, or =disk
    // without SDL_DISKAUDIOFILE).
    static std::unique_ptr<SdlAudioOutput> Open(std::string* reason);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    void Start(int voice, std::shared_ptr<const AudioClip> clip, bool loop, float gain, AudioGroup group) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetGain(int voice, float gain) override;
    void SetPaused(bool paused) override;
    void Advance(float) override {}
    bool IsSilent() const override { return false; }

private:
    SdlAudioOutput() = default;
    static void Fill(void* self, Uint8* stream, int bytes);

    SDL_AudioDeviceID device_ = 0;
    MixStage stage_;  // guarded by the device's lock
};

}  // namespace engine
