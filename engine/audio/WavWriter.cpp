/*
 * Streams samples to disk behind a header that is written twice. Open writes it with a data size
 * of zero to reserve its place, each Write appends samples and adds to dataBytes_, and Close
 * writes it again with the final size. ok_ carries the first failure through to Close's result.
 */
#include "engine/audio/WavWriter.h"

#include <cstring>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {
namespace {

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    // Lowest byte first, whatever the machine's own order: 0x01020304 goes out as 04 03 02 01.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutU16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

// RIFF sizes are 32-bit: a recording stops growing just short of 4 GiB.
constexpr uint64_t kMaxDataBytes = 0xFFFFFFFFull - 64;

}  // namespace

bool WavWriter::Open(const std::string& path, int channels, Format format, std::string* error) {
    Close();
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        if (error) *error = "cannot create " + path + ": " + std::strerror(errno);
        return false;
    }
    channels_ = channels < 1 ? 1 : channels;
    format_ = format;
    dataBytes_ = 0;
    ok_ = WriteHeader();
    if (!ok_ && error) *error = "cannot write " + path;
    return ok_;
}

bool WavWriter::WriteHeader() {
    const uint16_t bits = format_ == Format::Int16 ? 16 : 32;
    // One sample for every channel: 16-bit stereo gives 2 * 16 / 8 = 4 bytes.
    const uint16_t frameBytes = static_cast<uint16_t>(channels_ * bits / 8);
    const uint32_t data = static_cast<uint32_t>(dataBytes_);
    std::vector<uint8_t> h;
    PutTag(h, "RIFF");
    // Counts the 36 header bytes after this field plus the samples; the margin in kMaxDataBytes
    // keeps the sum from wrapping.
    PutU32(h, 36 + data);
    PutTag(h, "WAVE");
    PutTag(h, "fmt ");
    PutU32(h, 16);
    PutU16(h, format_ == Format::Int16 ? 1 : 3);  // PCM, IEEE float
    PutU16(h, static_cast<uint16_t>(channels_));
    PutU32(h, AudioClip::kSampleRate);
    PutU32(h, AudioClip::kSampleRate * frameBytes);
    PutU16(h, frameBytes);
    PutU16(h, bits);
    PutTag(h, "data");
    PutU32(h, data);
    // The header is 44 bytes every time, so rewriting it from the start leaves the samples after
    // it untouched.
    return std::fseek(file_, 0, SEEK_SET) == 0 && std::fwrite(h.data(), 1, h.size(), file_) == h.size();
}

bool WavWriter::Write(const int16_t* samples, std::size_t frames) {
    if (!file_ || format_ != Format::Int16) return false;
    const std::size_t bytes = frames * channels_ * sizeof(int16_t);
    // A block that would pass the limit is refused whole, and the cleared ok_ keeps later blocks
    // from reaching the file.
    if (dataBytes_ + bytes > kMaxDataBytes) return ok_ = false;
    // WAV is little-endian, as every machine the game runs on.
    ok_ = ok_ && std::fwrite(samples, 1, bytes, file_) == bytes;
    dataBytes_ += bytes;
    return ok_;
}

bool WavWriter::Write(const float* samples, std::size_t frames) {
    if (!file_ || format_ != Format::Float32) return false;
    const std::size_t bytes = frames * channels_ * sizeof(float);
    if (dataBytes_ + bytes > kMaxDataBytes) return ok_ = false;
    ok_ = ok_ && std::fwrite(samples, 1, bytes, file_) == bytes;
    dataBytes_ += bytes;
    return ok_;
}

bool WavWriter::Close() {
    if (!file_) return ok_;
    // The calls stand before ok_ here and below so that an earlier failure cannot skip the header
    // or the fclose.
    ok_ = WriteHeader() && ok_;
    // fclose flushes buffered samples, so a full disk may show up only here.
    ok_ = std::fclose(file_) == 0 && ok_;
    file_ = nullptr;
    return ok_;
}

}  // namespace engine
