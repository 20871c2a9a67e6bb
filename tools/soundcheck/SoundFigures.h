#pragma once
// What the sound check measures of a recording: true peak (4x oversampled),
// integrated loudness (K-weighted and gated, as broadcasters meter it), the
// samples at full scale, the DC offset, the energy above 18 kHz and the
// silences. Levels are in dB relative to full scale, a full-scale sine
// reading 0; loudness in LUFS.
#include <cstddef>
#include <string>
#include <vector>

namespace soundcheck {

// Interleaved samples of a recording, full scale 1.
struct Recording {
    int rate = 44100;
    int channels = 1;
    std::vector<float> samples;
    // True when the samples came as 16-bit integers (full scale is then 32767/32768).
    bool fromIntegers = false;

    std::size_t Frames() const { return channels > 0 ? samples.size() / channels : 0; }
    double Seconds() const { return rate > 0 ? static_cast<double>(Frames()) / rate : 0; }
};

// Reads a WAV file of 16-bit integer or 32-bit float PCM; false with *error set otherwise.
bool ReadWav(const std::string& path, Recording& out, std::string* error);

struct SoundFigures {
    double seconds = 0;
    double samplePeakDb = -200;
    double truePeakDb = -200;     // dBTP, 4x oversampled
    double loudnessLufs = -200;   // integrated; -200 when every block is below the absolute gate
    long long fullScaleSamples = 0;
    double dcOffsetDb = -200;     // the largest channel mean
    double above18kDb = -200;     // the band's level over the whole recording
    double above18kWorstDb = -200;  // ... in its loudest window of 93 ms
    double longestSilence = 0;    // seconds below the silence level
    int silencesOver2s = 0;
};

// Below this short-term level (dBFS, 50 ms windows) a recording counts as silent.
inline constexpr double kSilenceDb = -60;

SoundFigures Measure(const Recording& recording);
// Each measure alone (the tests check them one by one).
double TruePeakDb(const Recording& recording);
double IntegratedLoudness(const Recording& recording);
double BandLevelDb(const Recording& recording, double fromHz, double* worstWindowDb);

}  // namespace soundcheck
