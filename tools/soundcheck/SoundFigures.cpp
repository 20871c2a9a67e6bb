/*
 * Reads a WAV file into interleaved float samples and measures its peaks, offset, loudness,
 * high-frequency level and silences. ReadWav fills the Recording. Measure then takes the simple
 * figures in one pass over the samples and calls a separate measurement for each of true peak,
 * loudness and the band above 18 kHz. The measurements find a sample at frame * channels +
 * channel, so they rely on the channel count and rate that ReadWav requires to be positive. Levels
 * are in decibels, with -200 standing for silence or for nothing to measure.
 */
#include "SoundFigures.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace soundcheck {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Zero has no logarithm, so it reads as the -200 floor; an amplitude of 0.5 reads about -6.02 dB.
double Db(double amplitude) { return amplitude > 0 ? 20.0 * std::log10(amplitude) : -200.0; }
// Level of a mean square, a full-scale sine (mean square 1/2) reading 0 dB.
double PowerDb(double meanSquare) { return meanSquare > 0 ? 10.0 * std::log10(2.0 * meanSquare) : -200.0; }

// Assembles little-endian bytes whatever the host order. The top byte is widened to unsigned
// first, because a byte of 128 or more shifted by 24 would not fit an int.
uint32_t U32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// A second-order filter whose coefficients are already divided by a0. z1 and z2 carry its past
// from sample to sample, so each channel needs its own instance, fed in time order.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double z1 = 0, z2 = 0;
    double Step(double x) {
        double y = b0 * x + z1;
        // z1 takes the old z2, so it must be updated before z2 is.
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// The two stages of the K-weighting (a high shelf for the head, then a
// high-pass), made for any sample rate from their analogue prototypes.
void KWeighting(int rate, Biquad& shelf, Biquad& highPass) {
    double f0 = 1681.974450955533, gain = 3.999843853973347, q = 0.7071752369554196;
    // The tangent pre-warps the corner frequency, so that the bilinear transform puts it at f0
    // whatever the sample rate.
    double k = std::tan(kPi * f0 / rate);
    double vh = std::pow(10.0, gain / 20.0), vb = std::pow(vh, 0.4996667741545416);
    double a0 = 1.0 + k / q + k * k;
    // This stage leaves a constant signal unchanged and raises the highest frequencies by vh,
    // about 1.58 times.
    shelf = {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
             2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
    f0 = 38.13547087602444;
    q = 0.5003270373238773;
    k = std::tan(kPi * f0 / rate);
    a0 = 1.0 + k / q + k * k;
    // The numerator 1, -2, 1 sums to zero, so a constant offset dies away and adds no lasting
    // loudness.
    highPass = {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

// In-place radix-2 transform, without scaling. The length must be a power of two.
void Fft(std::vector<std::complex<double>>& a) {
    const std::size_t n = a.size();
    // Puts the elements in bit-reversed order, with j counting in reversed bits: for n = 8, i = 1,
    // 2, 3 gives j = 4, 2, 6. Swapping only when i < j keeps a pair from being swapped back.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> w = std::polar(1.0, -2.0 * kPi / len);
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> wk(1.0);
            for (std::size_t j = 0; j < len / 2; ++j) {
                auto u = a[i + j], v = a[i + j + len / 2] * wk;
                a[i + j] = u + v;
                a[i + j + len / 2] = u - v;
                wk *= w;
            }
        }
    }
}

}  // namespace

// Walks the chunks up to the first data chunk and stops there. On failure it returns false with
// the path and reason in error, if given; out may already hold a new channel count and rate.
bool ReadWav(const std::string& path, Recording& out, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto fail = [&](const std::string& why) {
        if (error) *error = path + ": " + why;
        return false;
    };
    if (!in.eof() && !in) return fail("cannot be read");
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return fail("not a WAV file");
    int format = 0, bits = 0;
    bool haveFormat = false;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const unsigned char* chunk = bytes.data() + at;
        std::size_t size = U32(chunk + 4);
        std::size_t body = at + 8;
        // A chunk may claim more bytes than the file holds; what is there is still used. The loop
        // condition keeps body within the file, so the subtraction can't wrap.
        std::size_t avail = std::min(size, bytes.size() - body);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && avail >= 16) {
            format = U16(chunk + 8);
            out.channels = U16(chunk + 10);
            out.rate = static_cast<int>(U32(chunk + 12));
            bits = U16(chunk + 22);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) return fail("data before its format");
            if (out.channels < 1 || out.rate < 1) return fail("no channels or no rate");
            out.samples.clear();
            if (format == 1 && bits == 16) {
                out.fromIntegers = true;
                // Dividing by 32768 maps -32768 to -1.0 and 32767 to just under 1.0. An odd last
                // byte is dropped.
                for (std::size_t i = 0; i + 1 < avail; i += 2)
                    out.samples.push_back(static_cast<int16_t>(U16(bytes.data() + body + i)) / 32768.0f);
            } else if (format == 3 && bits == 32) {
                for (std::size_t i = 0; i + 3 < avail; i += 4) {
                    uint32_t v = U32(bytes.data() + body + i);
                    float f;
                    std::memcpy(&f, &v, 4);
                    out.samples.push_back(f);
                }
            } else {
                return fail("only 16-bit integer and 32-bit float samples are measured");
            }
            // Leaves exactly Frames() * channels samples, the range the measuring loops index.
            out.samples.resize(out.Frames() * out.channels);
            return true;
        }
        // Chunks are padded to an even length, so a body of 5 bytes takes up 6.
        at = body + size + (size & 1);
    }
    return fail("no data");
}

double TruePeakDb(const Recording& r) {
    // A 4x interpolator: for each of the three points between two samples, a
    // Blackman-windowed sinc over the 12 samples around it (48 taps in all,
    // as the broadcast meters use).
    constexpr int kFactor = 4, kPerPhase = 12, kBefore = kPerPhase / 2 - 1;
    // Built once, on the first call. Row 0 stays zero and unused, since phase 0 is the sample
    // itself; for the other phases d is never a whole number, so the sinc never divides by zero.
    static const std::vector<std::vector<double>> phases = [] {
        std::vector<std::vector<double>> table(kFactor, std::vector<double>(kPerPhase));
        for (int p = 1; p < kFactor; ++p) {
            double sum = 0;
            for (int k = 0; k < kPerPhase; ++k) {
                // Distance from the point (i + p/4) to the sample i - kBefore + k.
                double d = static_cast<double>(p) / kFactor + kBefore - k;
                double sinc = std::sin(kPi * d) / (kPi * d);
                double x = d / (kPerPhase / 2.0);
                double w = 0.42 + 0.5 * std::cos(kPi * x) + 0.08 * std::cos(2 * kPi * x);
                table[p][k] = sinc * w;
                sum += table[p][k];
            }
            // Each phase passes a constant unchanged.
            for (double& t : table[p]) t /= sum;
        }
        return table;
    }();
    const long long frames = static_cast<long long>(r.Frames());
    double peak = 0;
    for (int c = 0; c < r.channels; ++c) {
        for (long long i = 0; i < frames; ++i) {
            peak = std::max(peak, std::fabs(double(r.samples[i * r.channels + c])));
            for (int p = 1; p < kFactor; ++p) {
                double y = 0;
                for (int k = 0; k < kPerPhase; ++k) {
                    // The taps cover samples i - 5 to i + 6. The index is signed because it goes
                    // negative at the start; samples beyond either end count as silence.
                    long long j = i - kBefore + k;
                    if (j >= 0 && j < frames) y += phases[p][k] * r.samples[j * r.channels + c];
                }
                peak = std::max(peak, std::fabs(y));
            }
        }
    }
    return Db(peak);
}

double IntegratedLoudness(const Recording& r) {
    const std::size_t frames = r.Frames();
    std::vector<std::vector<double>> weighted(r.channels, std::vector<double>(frames));
    for (int c = 0; c < r.channels; ++c) {
        // Fresh filters for each channel, so no state leaks from one channel into the next.
        Biquad shelf{}, highPass{};
        KWeighting(r.rate, shelf, highPass);
        for (std::size_t i = 0; i < frames; ++i) {
            double x = highPass.Step(shelf.Step(r.samples[i * r.channels + c]));
            weighted[c][i] = x * x;
        }
    }
    // Blocks of 400 ms every 100 ms.
    const std::size_t block = static_cast<std::size_t>(0.4 * r.rate), step = static_cast<std::size_t>(0.1 * r.rate);
    std::vector<double> powers;
    // Only whole blocks count, so a recording shorter than 400 ms yields none and reads -200. At
    // 48000 Hz a block is 19200 frames and the step 4800.
    for (std::size_t start = 0; start + block <= frames; start += step) {
        double sum = 0;
        for (int c = 0; c < r.channels; ++c) {
            double s = 0;
            for (std::size_t i = start; i < start + block; ++i) s += weighted[c][i];
            sum += s / block;
        }
        powers.push_back(sum);
    }
    auto loudness = [](double power) { return power > 0 ? -0.691 + 10.0 * std::log10(power) : -200.0; };
    // Averages the powers, not the decibels, of the blocks strictly above the gate; 0 if none
    // pass.
    auto gatedMean = [&](double gate) {
        double sum = 0;
        int n = 0;
        for (double p : powers)
            if (loudness(p) > gate) {
                sum += p;
                ++n;
            }
        return n ? sum / n : 0.0;
    };
    double absolute = gatedMean(-70.0);
    if (absolute <= 0) return -200.0;
    // The second gate sits 10 below the first result: if that is -20, blocks at -30 or lower are
    // left out.
    return loudness(gatedMean(loudness(absolute) - 10.0));
}

// Averages the band's power over half-overlapping windows, taking the loudest channel in each, and
// can also report the single loudest window.
double BandLevelDb(const Recording& r, double fromHz, double* worstWindowDb) {
    constexpr std::size_t kSize = 4096, kHop = 2048;
    std::vector<double> window(kSize);
    double windowPower = 0;
    for (std::size_t n = 0; n < kSize; ++n) {
        window[n] = 0.5 - 0.5 * std::cos(2 * kPi * n / kSize);
        windowPower += window[n] * window[n];
    }
    // First bin at or above fromHz: 18000 Hz at a rate of 48000 gives bin 1536. If fromHz is half
    // the rate or more, no bin is left and the level is -200.
    const std::size_t first = static_cast<std::size_t>(std::ceil(fromHz * kSize / r.rate));
    const std::size_t frames = r.Frames();
    double total = 0, worst = 0;
    int count = 0;
    std::vector<std::complex<double>> bins(kSize);
    for (std::size_t start = 0; start + kSize <= frames; start += kHop) {
        double windowMax = 0;
        for (int c = 0; c < r.channels; ++c) {
            for (std::size_t n = 0; n < kSize; ++n) bins[n] = r.samples[(start + n) * r.channels + c] * window[n];
            Fft(bins);
            double band = 0;
            // Doubled because a real signal has an equal mirror bin in the upper half, which is
            // not visited.
            for (std::size_t k = first; k < kSize / 2; ++k) band += 2.0 * std::norm(bins[k]);
            // Parseval over the window: the band's share of the mean square.
            double meanSquare = band / (static_cast<double>(kSize) * windowPower);
            windowMax = std::max(windowMax, meanSquare);
        }
        total += windowMax;
        worst = std::max(worst, windowMax);
        ++count;
    }
    if (worstWindowDb) *worstWindowDb = PowerDb(worst);
    return count ? PowerDb(total / count) : -200.0;
}

SoundFigures Measure(const Recording& r) {
    SoundFigures f;
    f.seconds = r.Seconds();
    const std::size_t frames = r.Frames();
    // The largest positive 16-bit sample is 32767 / 32768, so a limit of 1.0 would miss positive
    // full scale in integer files.
    const double fullScale = r.fromIntegers ? 32767.0 / 32768.0 : 1.0;
    double peak = 0;
    std::vector<double> sums(r.channels, 0.0);
    for (std::size_t i = 0; i < r.samples.size(); ++i) {
        double a = std::fabs(double(r.samples[i]));
        peak = std::max(peak, a);
        if (a >= fullScale) ++f.fullScaleSamples;
        sums[i % r.channels] += r.samples[i];
    }
    f.samplePeakDb = Db(peak);
    double dc = 0;
    // Takes the worst channel instead of a sum, so opposite offsets can't cancel.
    for (double s : sums) dc = std::max(dc, frames ? std::fabs(s / frames) : 0.0);
    f.dcOffsetDb = Db(dc);
    f.truePeakDb = TruePeakDb(r);
    f.loudnessLufs = IntegratedLoudness(r);
    f.above18kDb = BandLevelDb(r, 18000.0, &f.above18kWorstDb);
    // Silences: runs of 50 ms windows whose loudest channel stays below kSilenceDb.
    const std::size_t window = static_cast<std::size_t>(0.05 * r.rate);
    double run = 0;
    auto closeRun = [&] {
        f.longestSilence = std::max(f.longestSilence, run);
        if (run > 2.0) ++f.silencesOver2s;
        run = 0;
    };
    // A window of zero frames, at rates below 20 Hz, would never advance, hence the check. A
    // partial window at the end is not examined.
    for (std::size_t start = 0; window > 0 && start + window <= frames; start += window) {
        double loudest = 0;
        for (int c = 0; c < r.channels; ++c) {
            double s = 0;
            for (std::size_t i = start; i < start + window; ++i) {
                double x = r.samples[i * r.channels + c];
                s += x * x;
            }
            loudest = std::max(loudest, s / window);
        }
        if (PowerDb(loudest) < kSilenceDb)
            run += static_cast<double>(window) / r.rate;
        else
            closeRun();
    }
    // A silence that lasts to the end has no louder window to close it.
    closeRun();
    return f;
}

}  // namespace soundcheck
