#include "SoundFigures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "support/CaseName.h"

namespace soundcheck {
namespace {

constexpr double kPi = 3.14159265358979323846;

// A stereo recording of seconds at 44.1 kHz, both channels wave(t).
Recording Stereo(double seconds, const std::function<double(double)>& wave) {
    Recording r;
    r.channels = 2;
    const auto frames = static_cast<std::size_t>(seconds * r.rate);
    for (std::size_t i = 0; i < frames; ++i) {
        const float v = static_cast<float>(wave(static_cast<double>(i) / r.rate));
        r.samples.push_back(v);
        r.samples.push_back(v);
    }
    return r;
}

std::function<double(double)> Sine(double hz, double db, double phase = 0) {
    const double a = std::pow(10.0, db / 20.0);
    return [=](double t) { return a * std::sin(2 * kPi * hz * t + phase); };
}

struct LevelCase {
    const char* name;
    std::function<double(double)> wave;
    double truePeak;  // dBTP
    double loudness;  // LUFS
};
void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }

class SoundFiguresLevelTest : public ::testing::TestWithParam<LevelCase> {};

// The reference readings broadcasters check their meters with: a 1 kHz sine
// at -23 dBFS on both channels reads -23 LUFS; a sine a quarter of the rate
// sampled at 45 degrees has its samples 3 dB below its true peak.
TEST_P(SoundFiguresLevelTest, ReadsTheKnownLevels) {
    const LevelCase& c = GetParam();
    const Recording r = Stereo(5.0, c.wave);
    EXPECT_NEAR(TruePeakDb(r), c.truePeak, 0.15);
    EXPECT_NEAR(IntegratedLoudness(r), c.loudness, 0.15);
}

INSTANTIATE_TEST_SUITE_P(
    Signals, SoundFiguresLevelTest,
    ::testing::Values(LevelCase{"Sine1kAtMinus23", Sine(1000, -23), -23, -23.0},
                      LevelCase{"Sine1kAtMinus3", Sine(1000, -3), -3, -3.0},
                      // K-weighting lifts high frequencies by about 3.4 dB.
                      LevelCase{"QuarterRateBetweenSamples", Sine(11025, -6, kPi / 4), -6, -6.0 + 3.4}),
    testing_support::NameOfCase());

TEST(SoundFiguresTest, SamplePeakMissesWhatTheTruePeakSees) {
    const Recording r = Stereo(1.0, Sine(11025, 0, kPi / 4));
    const SoundFigures f = Measure(r);
    EXPECT_NEAR(f.samplePeakDb, -3.01, 0.05);
    EXPECT_NEAR(f.truePeakDb, 0.0, 0.15);
}

TEST(SoundFiguresTest, SilenceReadsNoLoudnessAndOneLongGap) {
    // Tone, 3 s of silence, tone: one gap over 2 s; the quiet tail of a
    // gap shorter than 2 s is not counted.
    const Recording r = Stereo(7.0, [](double t) {
        const bool quiet = (t >= 1 && t < 4) || (t >= 5 && t < 6.5);
        return quiet ? 0.0 : 0.25 * std::sin(2 * kPi * 440 * t);
    });
    const SoundFigures f = Measure(r);
    EXPECT_NEAR(f.longestSilence, 3.0, 0.06);
    EXPECT_EQ(f.silencesOver2s, 1);
    EXPECT_EQ(IntegratedLoudness(Stereo(2.0, [](double) { return 0.0; })), -200);
}

TEST(SoundFiguresTest, CountsFullScaleSamplesAndDcOffset) {
    // Ten samples a channel at full scale; the rest a little below it.
    Recording r = Stereo(1.0, [](double t) { return t < 10.0 / 44100 ? -1.0 : 0.999; });
    EXPECT_EQ(Measure(r).fullScaleSamples, 2 * 10);
    // From 16-bit samples the top code, 32767, is full scale too.
    r.fromIntegers = true;
    r.samples.assign(r.samples.size(), 32767.0f / 32768.0f);
    EXPECT_EQ(Measure(r).fullScaleSamples, static_cast<long long>(r.samples.size()));
    EXPECT_NEAR(Measure(Stereo(1.0, [](double t) { return 0.01 + 0.5 * std::sin(2 * kPi * 100 * t); })).dcOffsetDb,
                -40.0, 0.1);
}

TEST(SoundFiguresTest, BandAbove18kHzSeesOnlyWhatLiesThere) {
    double worst = 0;
    EXPECT_NEAR(BandLevelDb(Stereo(2.0, Sine(19000, -40)), 18000, &worst), -40, 0.5);
    EXPECT_NEAR(worst, -40, 0.5);
    // A loud tone well below the band leaks nothing measurable into it.
    EXPECT_LT(BandLevelDb(Stereo(2.0, Sine(1000, 0)), 18000, &worst), -100);
    // A click: one sample's step lands in every band for one window.
    const double click = BandLevelDb(Stereo(2.0, [](double t) { return t > 1.0 ? 0.5 : 0.0; }), 18000, &worst);
    EXPECT_GT(worst, -70);
    EXPECT_LT(click, worst);
}

}  // namespace
}  // namespace soundcheck
