#pragma once
// Writes a WAV file as its samples come: 16-bit integer or 32-bit float PCM,
// any channel count, at the clip rate. The header's sizes are filled in by
// Close (or the destructor), so a long recording never sits in memory.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace engine {

class WavWriter {
public:
    enum class Format { Int16, Float32 };

    WavWriter() = default;
    ~WavWriter() { Close(); }
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    // Creates path (replacing it); false with *error set when it cannot.
    bool Open(const std::string& path, int channels, Format format, std::string* error);
    // Appends frames of interleaved samples (the kind Open chose); false once a write failed.
    bool Write(const int16_t* samples, std::size_t frames);
    bool Write(const float* samples, std::size_t frames);
    // Fills in the header and closes; false when anything could not be written.
    bool Close();
    bool IsOpen() const { return file_ != nullptr; }

private:
    bool WriteHeader();

    std::FILE* file_ = nullptr;
    int channels_ = 1;
    Format format_ = Format::Int16;
    uint64_t dataBytes_ = 0;
    bool ok_ = true;
};

}  // namespace engine
