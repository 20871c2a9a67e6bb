#include "engine/audio/SdlAudioOutput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

// Samples per device buffer: about 23 ms at 44.1 kHz, short enough that an
// effect starts with its move and long enough not to starve on a busy frame.
constexpr int kDeviceBuffer = 1024;
// Channels made at start; more are added when the scene asks for more voices.
constexpr int kInitialChannels = 16;

int MixerVolume(float gain) {
    return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(std::string* reason) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (reason) *reason = std::string("audio start-up failed: ") + SDL_GetError();
        return nullptr;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    // SDL's disk driver writes what it plays to a file at the pace of a real
    // device: heard only by whoever named that file (a benchmark measuring
    // what the mixing costs), otherwise it would leave sdlaudio.raw behind.
    const char* diskFile = std::getenv("SDL_DISKAUDIOFILE");
    const bool namedDisk = driver && std::strcmp(driver, "disk") == 0 && diskFile && *diskFile;
    if (!driver || std::strcmp(driver, "dummy") == 0 || (std::strcmp(driver, "disk") == 0 && !namedDisk)) {
        if (reason) *reason = std::string("audio driver \"") + (driver ? driver : "none") + "\" plays nothing";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // No format changes allowed: SDL converts for the device, so clips can be
    // handed to the mixer as they are (16-bit mono at the clip rate).
    if (Mix_OpenAudioDevice(AudioClip::kSampleRate, AUDIO_S16SYS, 1, kDeviceBuffer, nullptr, 0) != 0) {
        if (reason) *reason = std::string("no audio device: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudioOutput> output(new SdlAudioOutput());
    output->channels_ = Mix_AllocateChannels(kInitialChannels);
    return output;
}

SdlAudioOutput::~SdlAudioOutput() {
    Mix_HaltChannel(-1);
    for (auto& [key, cached] : chunks_) Mix_FreeChunk(cached.chunk);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::EnsureChannel(int voice) {
    if (voice < channels_) return;
    // Grow in steps of the initial count so a growing pool does not reallocate each time.
    int wanted = (voice / kInitialChannels + 1) * kInitialChannels;
    channels_ = Mix_AllocateChannels(wanted);
    if (paused_) Mix_Pause(-1);
}

Mix_Chunk* SdlAudioOutput::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = chunks_.find(clip.get());
    if (it != chunks_.end()) return it->second.chunk;
    const auto& samples = clip->Samples();
    if (samples.empty()) return nullptr;
    // QuickLoad keeps pointing into the clip's samples; the cache keeps the clip alive.
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(
        reinterpret_cast<Uint8*>(const_cast<int16_t*>(samples.data())),
        static_cast<Uint32>(samples.size() * sizeof(int16_t)));
    if (!chunk) return nullptr;
    chunks_[clip.get()] = CachedChunk{clip, chunk};
    return chunk;
}

void SdlAudioOutput::Start(int voice, std::shared_ptr<const AudioClip> clip, bool loop, float gain, AudioGroup) {
    if (voice < 0 || !clip) return;
    EnsureChannel(voice);
    if (!HasChannel(voice)) return;
    Mix_HaltChannel(voice);
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return;
    Mix_Volume(voice, MixerVolume(gain));
    if (Mix_PlayChannel(voice, chunk, loop ? -1 : 0) < 0) return;
    if (paused_) Mix_Pause(voice);
}

void SdlAudioOutput::Stop(int voice) {
    if (HasChannel(voice)) Mix_HaltChannel(voice);
}

bool SdlAudioOutput::IsPlaying(int voice) const { return HasChannel(voice) && Mix_Playing(voice) != 0; }

void SdlAudioOutput::SetGain(int voice, float gain) {
    if (HasChannel(voice)) Mix_Volume(voice, MixerVolume(gain));
}

void SdlAudioOutput::SetPaused(bool paused) {
    paused_ = paused;
    if (paused) {
        Mix_Pause(-1);
    } else {
        Mix_Resume(-1);
    }
}

}  // namespace engine
