#pragma once
// One piece of sound: 16-bit mono samples at a fixed rate held in memory,
// either read from a WAV file or made by the synthesiser, or a file of music
// that players read as they play it (streamed). Immutable once made;
// players share it through std::shared_ptr. A pending clip knows its name and
// length at once and gets its samples later from the thread that makes them.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    // The rate every clip is kept at and the mixer runs at: CD rate, which every
    // sound device accepts without resampling surprises.
    static constexpr int kSampleRate = 44100;

    AudioClip(std::string name, std::vector<int16_t> samples, bool loops = false);
    // A clip of length samples that holds none (for an output that is never heard).
    static std::shared_ptr<AudioClip> Silent(std::string name, std::size_t length, bool loops);
    // A clip read from the file at path as it plays (music), length frames long.
    static std::shared_ptr<AudioClip> Streamed(std::string name, std::string path, std::size_t length, bool loops);
    // A clip of length samples whose samples are still being made; Fill gives them.
    static std::shared_ptr<AudioClip> Pending(std::string name, std::size_t length, bool loops);

    // False while a pending clip waits for its samples; safe from any thread.
    bool IsReady() const { return ready_.load(std::memory_order_acquire); }
    // Blocks until the samples are there (at once for a clip that is not pending).
    void WaitReady() const;
    // Gives a pending clip its samples, cut or padded with silence to its length;
    // once, from the thread that made them. Ignored on a clip that is ready.
    void Fill(std::vector<int16_t> samples);

    const std::string& Name() const { return name_; }
    // Empty for a silent clip, and for a pending one until it is ready.
    const std::vector<int16_t>& Samples() const;
    // Length in samples (also of a silent clip).
    std::size_t Length() const { return length_; }
    // Length in seconds.
    float Duration() const { return static_cast<float>(length_) / kSampleRate; }
    // True for a clip read from its file as it plays; it holds no samples.
    bool IsStreamed() const { return !streamPath_.empty(); }
    const std::string& StreamPath() const { return streamPath_; }
    // True when the clip was made to repeat seamlessly (music); players still decide.
    bool MadeToLoop() const { return loops_; }

    // Writes the clip as a 16-bit mono PCM WAV file (waiting for a pending one);
    // false when it cannot be written.
    bool WriteWav(const std::string& path) const;
    // Reads any WAV file SDL understands, converted to this format; nullptr (and a
    // warning) when it cannot be read.
    static std::shared_ptr<AudioClip> LoadWav(const std::string& path, const std::string& name);

private:
    std::string name_;
    std::string streamPath_;
    std::vector<int16_t> samples_;
    std::size_t length_ = 0;
    bool loops_ = false;
    std::atomic<bool> ready_{true};
    mutable std::mutex fillMutex_;  // guards the hand-over of a pending clip's samples
    mutable std::condition_variable filled_;
};

}  // namespace engine
