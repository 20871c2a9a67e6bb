#include "engine/audio/ClipSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace engine {
namespace {

ClipRecipe Recipe(const std::string& json) {
    std::string error;
    auto recipe = ClipRecipe::FromJson(json, &error);
    EXPECT_TRUE(recipe) << error;
    return recipe.value_or(ClipRecipe{});
}

int Peak(const AudioClip& clip) {
    int peak = 0;
    for (int16_t s : clip.Samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

TEST(ClipSynthTest, EveryWaveRendersToItsLengthAtTheRecipesPeak) {
    for (const char* wave : {"sine", "triangle", "square", "saw", "pulse", "noise"}) {
        SCOPED_TRACE(wave);
        ClipRecipe recipe = Recipe(std::string(R"({"name": "w", "level": 0.5, "tempo": 120, "voices": [
            {"wave": ")") + wave + R"(", "notes": "C5+E5+G5/1 A5/1", "detune": 7, "lowpass": 3000, "slide": 2}]})");
        auto clip = ClipSynth::Render(recipe);
        EXPECT_NEAR(clip->Duration(), recipe.DurationSeconds(), 1.0f / AudioClip::kSampleRate);
        EXPECT_NEAR(Peak(*clip), 0.5 * 32767, 2);
    }
}

// The level of a clip's samples at hz (Goertzel), full-scale sine 0 dB.
double LevelAtDb(const AudioClip& clip, double hz) {
    const auto& x = clip.Samples();
    const double w = 2 * 3.14159265358979 * hz / AudioClip::kSampleRate, c = 2 * std::cos(w);
    double s1 = 0, s2 = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        // A Hann window keeps the strong low notes from leaking into the high bins.
        double win = 0.5 - 0.5 * std::cos(2 * 3.14159265358979 * i / x.size());
        double s0 = win * x[i] / 32768.0 + c * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    double power = s1 * s1 + s2 * s2 - c * s1 * s2;
    double amplitude = 2 * std::sqrt(power) / (0.5 * x.size());
    return amplitude > 0 ? 20 * std::log10(amplitude) : -200;
}

// Waves with hard edges at a high note would fold their upper harmonics back
// all over the spectrum; a clip keeps nothing above 18 kHz, wraps and cuts
// alike, and a one-shot starts and ends on silence.
TEST(ClipSynthTest, EveryWaveStaysInItsBandAndStartsAndEndsOnSilence) {
    for (const char* wave : {"square", "saw", "pulse", "triangle", "noise"}) {
        SCOPED_TRACE(wave);
        ClipRecipe recipe = Recipe(std::string(R"({"name": "w", "level": 0.9, "tempo": 60, "voices": [
            {"wave": ")") + wave + R"(", "attack": 0, "release": 0, "notes": "C8/1 G7/1"}]})");
        auto clip = ClipSynth::Render(recipe);
        ASSERT_FALSE(clip->Samples().empty());
        EXPECT_EQ(clip->Samples().front(), 0);
        EXPECT_EQ(clip->Samples().back(), 0);
        for (double hz = 18000; hz < 22000; hz += 250) EXPECT_LT(LevelAtDb(*clip, hz), -70) << hz << " Hz";
        // Inside the band the notes are still there.
        if (std::string(wave) != "noise") EXPECT_GT(LevelAtDb(*clip, 4186.0), -20);
    }
}

TEST(ClipSynthTest, ANarrowPulseIsCentredOnZero) {
    ClipRecipe recipe = Recipe(R"({"name": "p", "tempo": 60, "length": 2, "loop": true, "group": "music",
        "voices": [{"wave": "pulse", "duty": 0.1, "legato": 1, "sustain": 1, "notes": "A2/2"}]})");
    auto clip = ClipSynth::Render(recipe);
    double sum = 0;
    for (int16_t v : clip->Samples()) sum += v;
    EXPECT_LT(std::fabs(sum / clip->Samples().size()), 30.0);  // under -60 dB
}

TEST(ClipSynthTest, SameRecipeGivesTheSameSamples) {
    ClipRecipe recipe = Recipe(R"({"name": "n", "voices": [{"wave": "noise", "notes": "x/0.3 x"}]})");
    EXPECT_EQ(ClipSynth::Render(recipe)->Samples(), ClipSynth::Render(recipe)->Samples());
}

TEST(ClipSynthTest, LoopingClipIsExactlyItsBarsLongAndJoinsItsStartWithoutAJump) {
    // A long release passes the end: its tail must wrap into the start, so the
    // last sample leads smoothly into the first.
    ClipRecipe recipe = Recipe(R"({"name": "m", "group": "music", "tempo": 120, "length": 4, "loop": true,
        "voices": [{"wave": "triangle", "notes": "r/3 A3/1", "legato": 1, "sustain": 0.9, "release": 1.5}]})");
    auto clip = ClipSynth::Render(recipe);
    ASSERT_EQ(clip->Samples().size(), static_cast<std::size_t>(2.0f * AudioClip::kSampleRate));
    EXPECT_TRUE(clip->MadeToLoop());
    int first = clip->Samples().front(), last = clip->Samples().back();
    EXPECT_GT(std::abs(first), 0) << "the tail did not wrap into the start";
    // No more than a triangle wave at this pitch moves in one sample (4 * peak *
    // 220 Hz / rate), with a fifth to spare; a missing tail would jump thousands.
    const double step = 4.0 * 0.8 * 32767 * 220 / AudioClip::kSampleRate;
    EXPECT_LT(std::abs(first - last), 1.2 * step);
}

TEST(ClipSynthTest, RestOnlyClipIsSilentNotBroken) {
    ClipRecipe recipe = Recipe(R"({"name": "s", "length": 1, "voices": [{"notes": "r/1"}]})");
    auto clip = ClipSynth::Render(recipe);
    EXPECT_EQ(clip->Samples().size(), static_cast<std::size_t>(AudioClip::kSampleRate));
    EXPECT_EQ(Peak(*clip), 0);
}

}  // namespace
}  // namespace engine
