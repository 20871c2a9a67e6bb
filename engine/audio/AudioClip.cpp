/*
 * Makes audio clips in their different kinds and hands a pending clip's samples from the thread
 * that makes them to those that play them. The factories build on the Silent form, which has a
 * length but no samples, and then add a stream path or clear the ready flag. Fill publishes the
 * samples under a mutex and sets the flag, which Samples and WaitReady look at. LoadWav converts a
 * file to mono 16-bit at the fixed rate before making a ready clip.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <cstring>

#include "engine/audio/WavWriter.h"
#include "engine/core/Log.h"

namespace engine {

// The length is read from the member, since the parameter has been moved from by then. This relies
// on samples_ being declared before length_.
AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, bool loops)
    : name_(std::move(name)), samples_(std::move(samples)), length_(samples_.size()), loops_(loops) {}

std::shared_ptr<AudioClip> AudioClip::Silent(std::string name, std::size_t length, bool loops) {
    auto clip = std::make_shared<AudioClip>(std::move(name), std::vector<int16_t>{}, loops);
    clip->length_ = length;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Streamed(std::string name, std::string path, std::size_t length, bool loops) {
    auto clip = Silent(std::move(name), length, loops);
    clip->streamPath_ = std::move(path);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Pending(std::string name, std::size_t length, bool loops) {
    auto clip = Silent(std::move(name), length, loops);
    // Cleared before the pointer is returned, so no other thread can see the clip as ready too
    // early.
    clip->ready_.store(false, std::memory_order_release);
    return clip;
}

// Until Fill is done this refers to a shared empty vector, so nobody reads samples_ while it is
// being written. A reference taken then stays empty; ask again once the clip is ready.
const std::vector<int16_t>& AudioClip::Samples() const {
    static const std::vector<int16_t> kNone;
    return IsReady() ? samples_ : kNone;
}

void AudioClip::WaitReady() const {
    if (IsReady()) return;
    std::unique_lock<std::mutex> lock(fillMutex_);
    // Fill sets the flag under this same mutex, so its wake-up cannot slip in between the test and
    // the wait. Without a Fill this blocks for good.
    filled_.wait(lock, [this] { return IsReady(); });
}

void AudioClip::Fill(std::vector<int16_t> samples) {
    {
        std::lock_guard<std::mutex> lock(fillMutex_);
        // The first Fill wins. Later ones must not touch samples_, which players may be reading
        // without a lock.
        if (IsReady()) return;
        // The length was promised to the players already: keep it.
        samples.resize(length_, 0);
        samples_ = std::move(samples);
        // Stored last, with release order: a thread that sees true through IsReady also sees the
        // finished samples.
        ready_.store(true, std::memory_order_release);
    }
    filled_.notify_all();
}

bool AudioClip::WriteWav(const std::string& path) const {
    WaitReady();
    WavWriter out;
    if (!out.Open(path, 1, WavWriter::Format::Int16, nullptr)) return false;
    out.Write(samples_.data(), samples_.size());
    return out.Close();
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path, const std::string& name) {
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &buffer, &length)) {
        Log::Warning("[Audio] cannot read " + path + ": " + SDL_GetError());
        return nullptr;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, 1, kSampleRate) < 0) {
        Log::Warning("[Audio] cannot convert " + path + ": " + SDL_GetError());
        SDL_FreeWAV(buffer);
        return nullptr;
    }
    // SDL converts in place and may need more room than the input on the way: 1000 bytes with a
    // len_mult of 4 need 4000.
    std::vector<uint8_t> work(static_cast<std::size_t>(length) * (cvt.len_mult > 0 ? cvt.len_mult : 1));
    std::memcpy(work.data(), buffer, length);
    SDL_FreeWAV(buffer);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        Log::Warning("[Audio] cannot convert " + path + ": " + SDL_GetError());
        return nullptr;
    }
    // After a conversion len_cvt holds the true size, which can be smaller than the work buffer.
    // Division drops an odd last byte.
    int bytes = cvt.needed ? cvt.len_cvt : static_cast<int>(length);
    std::vector<int16_t> samples(static_cast<std::size_t>(bytes) / sizeof(int16_t));
    std::memcpy(samples.data(), work.data(), samples.size() * sizeof(int16_t));
    return std::make_shared<AudioClip>(name, std::move(samples));
}

}  // namespace engine
