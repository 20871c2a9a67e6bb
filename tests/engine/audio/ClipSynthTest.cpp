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
