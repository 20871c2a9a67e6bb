#pragma once
// A piece of music read from an Ogg Vorbis file as it plays, a little at a
// time, instead of held whole in memory: stereo frames at the clip rate. When
// it loops, its last few milliseconds fade into its first (the seam of a
// lossy file is never quite exact), so it goes round without a click. Used by
// one thread at a time (the mixing stage's).
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class OggStream {
public:
    // Opens path; nullptr with *error set when it is missing, damaged, or not
    // one or two channels at the clip rate.
    static std::unique_ptr<OggStream> Open(const std::string& path, std::string* error);
    ~OggStream();
    OggStream(const OggStream&) = delete;
    OggStream& operator=(const OggStream&) = delete;

    // Frames over which the end fades into the start when looping: 10 ms.
    static constexpr std::size_t kSeamFrames = 441;

    // Length in frames; looping, each time round after the first is
    // kSeamFrames shorter (its start was heard in the fade).
    std::size_t Frames() const { return frames_; }
    // Reads up to frames stereo frames into out (interleaved, full scale 1; a
    // mono file on both sides), from the start again at the end when loop.
    // Returns the frames read: fewer only at the end of a piece that does not
    // loop, or where the file turns out damaged (the rest is then silence).
    std::size_t Read(float* out, std::size_t frames, bool loop);
    // True once a read found the file damaged.
    bool Damaged() const { return damaged_; }

private:
    OggStream() = default;
    struct File;
    // Decodes up to frames into out (interleaved stereo); stops at the end.
    std::size_t Decode(float* out, std::size_t frames);

    std::unique_ptr<File> file_;
    std::vector<float> head_;  // the first kSeamFrames, for the seam
    std::size_t frames_ = 0;
    std::size_t position_ = 0;  // the next frame Decode gives
    int channels_ = 2;
    bool damaged_ = false;
};

}  // namespace engine
