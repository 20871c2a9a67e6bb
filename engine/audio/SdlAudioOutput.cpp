#include "engine/audio/SdlAudioOutput.h"

#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

// Frames per device buffer: about 23 ms at 44.1 kHz, short enough that an
// effect starts with its move and long enough not to starve on a busy frame.
constexpr int kDeviceBuffer = 1024;

// Holds the device's thread out of the mixing stage for one change.
class DeviceLock {
public:
    explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
    ~DeviceLock() { SDL_UnlockAudioDevice(device_); }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    SDL_AudioDeviceID device_;
};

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
    std::unique_ptr<SdlAudioOutput> output(new SdlAudioOutput());
    SDL_AudioSpec wanted{};
    wanted.freq = AudioClip::kSampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = MixStage::kChannels;
    wanted.samples = kDeviceBuffer;
    wanted.callback = &SdlAudioOutput::Fill;
    wanted.userdata = output.get();
    // No format changes allowed: SDL converts for the device, so the stage
    // always mixes 16-bit stereo at the clip rate.
    SDL_AudioSpec got{};
    output->device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
    if (output->device_ == 0) {
        if (reason) *reason = std::string("no audio device: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    SDL_PauseAudioDevice(output->device_, 0);
    return output;
}

SdlAudioOutput::~SdlAudioOutput() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::Fill(void* self, Uint8* stream, int bytes) {
    auto* output = static_cast<SdlAudioOutput*>(self);
    const std::size_t frames = static_cast<std::size_t>(bytes) / (sizeof(int16_t) * MixStage::kChannels);
    // SDL holds the device's lock around this call.
    output->stage_.Render(reinterpret_cast<int16_t*>(stream), frames);
}

void SdlAudioOutput::Start(int voice, std::shared_ptr<const AudioClip> clip, bool loop, float gain, AudioGroup group) {
    DeviceLock lock(device_);
    stage_.Start(voice, std::move(clip), loop, gain, group);
}

void SdlAudioOutput::Stop(int voice) {
    DeviceLock lock(device_);
    stage_.Stop(voice);
}

bool SdlAudioOutput::IsPlaying(int voice) const {
    DeviceLock lock(device_);
    return stage_.IsPlaying(voice);
}

void SdlAudioOutput::SetGain(int voice, float gain) {
    DeviceLock lock(device_);
    stage_.SetGain(voice, gain);
}

void SdlAudioOutput::SetPaused(bool paused) {
    DeviceLock lock(device_);
    stage_.SetPaused(paused);
}

}  // namespace engine
