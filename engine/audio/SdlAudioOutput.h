#pragma once
// The sound device through SDL_mixer: each voice is one mixer channel, each
// clip becomes one mixer chunk the first time it plays (kept while the output
// lives). Opened by Open(), which refuses dummy drivers so that machines
// without a real device fall back to the silent output; SDL's disk driver is
// taken only when SDL_DISKAUDIOFILE names its file (a sink at a real pace).
#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioOutput.h"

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
    bool HasChannel(int voice) const { return voice >= 0 && voice < channels_; }
    void EnsureChannel(int voice);
    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);

    struct CachedChunk {
        std::shared_ptr<const AudioClip> clip;  // keeps the samples the chunk points into
        Mix_Chunk* chunk = nullptr;
    };
    std::map<const AudioClip*, CachedChunk> chunks_;
    int channels_ = 0;
    bool paused_ = false;
};

}  // namespace engine
