/*
 * Pins the curve that turns a volume control's travel, 0 to 1, into decibels, and the way back. A
 * table fixes single points, including travel outside the range and NaN. The later tests check
 * properties the table cannot: each key step is louder than the last, only the start falls to the
 * mixer's silence level, and Travel undoes Decibels over the audible levels.
 */
#include "engine/audio/VolumeCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/AudioMixer.h"
#include "support/CaseName.h"

namespace {

using engine::VolumeCurve;

struct CurveCase {
    const char* name;
    float travel;
    float decibels;
};
void PrintTo(const CurveCase& c, std::ostream* os) { *os << c.name; }

class VolumeCurveLevels : public ::testing::TestWithParam<CurveCase> {};

TEST_P(VolumeCurveLevels, ATravelPlaysAtItsLevel) {
    const CurveCase& c = GetParam();
    EXPECT_NEAR(VolumeCurve::Decibels(c.travel), c.decibels, 0.01f);
}

// The audible rows fit 10 * log2(travel), held at -40 from below: 0.5 gives -10, 0.25 gives -20,
// and 0.05 would give -43.2 but stays at -40. Silence is a separate level, reached at 0, below it
// and for NaN.
INSTANTIATE_TEST_SUITE_P(
    Table, VolumeCurveLevels,
    ::testing::Values(CurveCase{"the start is silence", 0, VolumeCurve::kSilenceDb},
                      CurveCase{"before the start is silence", -0.5f, VolumeCurve::kSilenceDb},
                      CurveCase{"no number is silence", std::numeric_limits<float>::quiet_NaN(), VolumeCurve::kSilenceDb},
                      CurveCase{"a hair past the start is the quietest level", 0.001f, -40},
                      CurveCase{"the first key step is the quietest level", 0.05f, -40},
                      CurveCase{"the second key step", 0.1f, -33.22f},
                      CurveCase{"three tenths, once silence, now audible", 0.3f, -17.37f},
                      CurveCase{"a quarter", 0.25f, -20},
                      CurveCase{"half way sounds half as loud", 0.5f, -10},
                      CurveCase{"three quarters", 0.75f, -4.15f},
                      CurveCase{"the end is full", 1, 0},
                      CurveCase{"past the end is full", 1.5f, 0}),
    testing_support::NameOfCase());

TEST(VolumeCurve, OnlyTheStartIsSilentAndEveryKeyStepIsLouderThanTheOneBefore) {
    float before = VolumeCurve::Decibels(0);
    EXPECT_LE(before, engine::AudioMixer::kSilenceDb) << "the mixer mutes the start";
    // Twenty steps of 0.05 cover the whole travel. The strict comparison with the step before
    // allows just one step on the quietest level: step 1 is held at -40 and step 2 is already at
    // -33.22.
    for (int step = 1; step <= 20; ++step) {
        SCOPED_TRACE(step);
        float level = VolumeCurve::Decibels(step / 20.0f);
        EXPECT_GT(level, engine::AudioMixer::kSilenceDb) << "audible past the start";
        EXPECT_GE(level, VolumeCurve::kQuietestDb);
        EXPECT_GT(level, before);
        before = level;
    }
    EXPECT_EQ(before, 0);
}

TEST(VolumeCurve, TravelIsTheInverseOverTheAudibleLevels) {
    // 2.5 is exact in binary, so the steps add up without rounding drift.
    for (float db = VolumeCurve::kQuietestDb; db <= 0; db += 2.5f) {
        SCOPED_TRACE(db);
        EXPECT_NEAR(VolumeCurve::Decibels(VolumeCurve::Travel(db)), db, 0.001f);
    }
    // Outside the audible levels there is no inverse, so Travel goes to the nearer end: silence
    // and below give 0, anything above 0 dB gives 1, and NaN counts as silence.
    EXPECT_EQ(VolumeCurve::Travel(VolumeCurve::kSilenceDb), 0);
    EXPECT_EQ(VolumeCurve::Travel(-1000), 0);
    EXPECT_EQ(VolumeCurve::Travel(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(VolumeCurve::Travel(0), 1);
    EXPECT_EQ(VolumeCurve::Travel(6), 1);
}

}  // namespace
