/*
 * Renders MixStage straight into memory, with no sound device, and checks the samples themselves.
 * Constant clips make any sudden change show as a difference between neighbouring samples, while
 * sines give the limiter something to work on. A stage keeps its voices and gains between calls,
 * so successive renders continue one sound, and a test can change something in between. The mixed
 * output comes MasterLimiter::kLookAhead frames late, which the tests comparing exact positions
 * allow for.
 */
#include "engine/audio/MixStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "support/CaseName.h"

namespace engine {
namespace {

// Read back over 32768, a value of 16384 is 0.5 and 8192 is 0.25, the levels the tests expect.
std::shared_ptr<const AudioClip> Constant(int16_t value, std::size_t length, const std::string& name = "constant") {
    return std::make_shared<AudioClip>(name, std::vector<int16_t>(length, value));
}

std::shared_ptr<const AudioClip> Sine(float hz, float amplitude, std::size_t length) {
    std::vector<int16_t> s(length);
    // Scaling by 32767 rather than 32768 keeps an amplitude of 1 within 16 bits at its positive
    // peak.
    for (std::size_t i = 0; i < length; ++i)
        s[i] = static_cast<int16_t>(std::lround(32767 * amplitude * std::sin(6.2831853f * hz * i / AudioClip::kSampleRate)));
    return std::make_shared<AudioClip>("sine", std::move(s));
}

// Renders frames and returns the left channel (both are the same) as floats.
std::vector<float> Left(MixStage& stage, std::size_t frames, std::vector<float>* music = nullptr) {
    std::vector<int16_t> out(frames * MixStage::kChannels);
    std::vector<float> stem(frames * MixStage::kChannels);
    // The music stem is asked for only when the caller wants it; otherwise the stage gets a null
    // pointer.
    stage.Render(out.data(), frames, music ? stem.data() : nullptr);
    std::vector<float> left(frames);
    // Frames are interleaved left then right, so the left sample of frame i is at i * 2.
    for (std::size_t i = 0; i < frames; ++i) left[i] = out[i * 2] / 32768.0f;
    if (music) {
        music->resize(frames);
        for (std::size_t i = 0; i < frames; ++i) (*music)[i] = stem[i * 2];
    }
    return left;
}

// Gives 0 for fewer than two samples, as there is nothing to compare.
float LargestStep(const std::vector<float>& s) {
    float step = 0;
    for (std::size_t i = 1; i < s.size(); ++i) step = std::max(step, std::fabs(s[i] - s[i - 1]));
    return step;
}

// Changes of what plays, each of which would step the output by half of full
// scale at once if the stage did not ramp it.
struct ChangeCase {
    const char* name;
    std::function<void(MixStage&)> change;
};
// GoogleTest finds this by its argument type and prints the name in a failure instead of the raw
// bytes of the struct.
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class MixStageChangeTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(MixStageChangeTest, NoChangeOfWhatPlaysSteps) {
    MixStage stage;
    stage.Start(0, Constant(16384, 44100), true, 1.0f, AudioGroup::Effects);
    std::vector<float> before = Left(stage, 2000);
    // The change must start from a settled level, so the onset and the limiter's delay have to be
    // over by now.
    ASSERT_NEAR(before.back(), 0.5f, 1e-3f);
    GetParam().change(stage);
    std::vector<float> after = Left(stage, 2000);
    // Puts the last sample of the old block in front, so that a step exactly between the two
    // renders is measured too.
    after.insert(after.begin(), before.back());
    // Half of full scale spread over 5 ms is 0.0023 a sample.
    EXPECT_LT(LargestStep(after), 0.003f);
    // A stage that ignored the change would hold 0.5 without any step and pass the check above;
    // this rules that out.
    EXPECT_GT(std::fabs(after.back() - 0.5f), 0.2f) << "the change took place";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, MixStageChangeTest,
    ::testing::Values(ChangeCase{"stopped", [](MixStage& s) { s.Stop(0); }},
                      ChangeCase{"turned down", [](MixStage& s) { s.SetGain(0, 0.0f); }},
                      ChangeCase{"cut off by a silent clip", [](MixStage& s) {
                                     s.Start(0, Constant(0, 44100, "quiet"), false, 1.0f, AudioGroup::Effects);
                                 }},
                      // The new clip's own onset is slow: any step would be the old one's.
                      ChangeCase{"cut off by another clip", [](MixStage& s) {
                                     // At 10 Hz and half scale the sine moves by at most about
                                     // 0.0007 a sample, well under the limit.
                                     s.Start(0, Sine(10, 0.5f, 44100), false, 1.0f, AudioGroup::Effects);
                                 }}),
    testing_support::NameOfCase());

TEST(MixStageTest, LoudVoicesTogetherStayUnderTheCeiling) {
    MixStage stage;
    // Four full-scale voices: four times what 16 bits can hold.
    for (int v = 0; v < 4; ++v) stage.Start(v, Sine(220.0f * (v + 1), 1.0f, 44100), false, 1.0f, AudioGroup::Effects);
    std::vector<float> out = Left(stage, 44100);
    float peak = 0;
    for (float s : out) peak = std::max(peak, std::fabs(s));
    EXPECT_LE(peak, MasterLimiter::kCeiling + 1e-4f);
    // The lower bound matters as much as the upper: a stage that merely made everything quieter
    // would pass the first check.
    EXPECT_GT(peak, MasterLimiter::kCeiling - 0.05f) << "limited, not turned down";
    // The four sines together peak at more than three times full scale, so a gain of a half could
    // not hold them.
    EXPECT_LT(stage.TakeLowestLimiterGain(), 0.5f);
    // The gain moves smoothly: no sample jumps further than the waves do.
    EXPECT_LT(LargestStep(out), 0.2f);
}

TEST(MixStageTest, QuietSoundPassesTheLimiterUnchangedButLate) {
    MixStage stage;
    stage.Start(0, Sine(440, 0.5f, 4410), false, 1.0f, AudioGroup::Effects);
    std::vector<float> out = Left(stage, 4410);
    const std::shared_ptr<const AudioClip> clip = Sine(440, 0.5f, 4410);
    // One period at 440 Hz is about 100 samples, so steps of 97 land on a different part of the
    // wave each time. The tolerance is two steps of a 16-bit sample.
    for (std::size_t i = MasterLimiter::kLookAhead; i < out.size(); i += 97)
        EXPECT_NEAR(out[i], clip->Samples()[i - MasterLimiter::kLookAhead] / 32768.0f, 2.0f / 32768) << i;
    EXPECT_FLOAT_EQ(stage.TakeLowestLimiterGain(), 1.0f);
}

TEST(MixStageTest, TheMusicDipsUnderEffectsAndComesBack) {
    MixStage stage;
    stage.Start(0, Constant(8192, 441000), true, 1.0f, AudioGroup::Music);
    std::vector<float> music;
    Left(stage, 4410, &music);
    EXPECT_NEAR(music.back(), 0.25f, 1e-4f);
    // The effect lasts 4410 frames, exactly the next render, so the last sample of that block
    // shows the music while it is still held down.
    stage.Start(1, Constant(16384, 4410), false, 1.0f, AudioGroup::Effects);
    Left(stage, 4410, &music);
    EXPECT_NEAR(music.back(), 0.25f * MixStage::kDuckGain, 0.01f);
    // The dip itself never steps.
    EXPECT_LT(LargestStep(music), 0.001f);
    // Two seconds without an effect give the music time to climb back to its full 0.25.
    Left(stage, 44100 * 2, &music);
    EXPECT_NEAR(music.back(), 0.25f, 0.01f);
}

TEST(MixStageTest, ALoopGoesOnWithoutAGapAndAOneShotEnds) {
    MixStage stage;
    stage.Start(0, Constant(8192, 1000), true, 1.0f, AudioGroup::Effects);
    stage.Start(1, Constant(8192, 1000), false, 1.0f, AudioGroup::Effects);
    std::vector<float> out = Left(stage, 3000 + MasterLimiter::kLookAhead);
    // Halfway through the first 1000 frames both voices sound, 0.25 each.
    EXPECT_NEAR(out[500 + MasterLimiter::kLookAhead], 0.5f, 1e-3f);
    // From here the one-shot is over and the loop alone gives 0.25. The range runs over the loop's
    // joins, where a gap would show as a drop.
    for (std::size_t i = 1000 + MasterLimiter::kLookAhead; i < out.size(); ++i) ASSERT_NEAR(out[i], 0.25f, 1e-3f) << i;
    EXPECT_TRUE(stage.IsPlaying(0));
    EXPECT_FALSE(stage.IsPlaying(1));
}

// Music read from its file begins in the middle of its sound: it rises over
// one ramp from silence rather than starting on a step.
TEST(MixStageTest, StreamedMusicRisesFromSilence) {
    const std::string path = std::string(EPOCHS_SOURCE_DIR) + "/assets/Music/musicEra6.ogg";
    std::string error;
    // Opened just for the length in frames, which the streamed clip must be told when it is made.
    auto probe = OggStream::Open(path, &error);
    ASSERT_TRUE(probe) << error;
    MixStage stage;
    stage.Start(0, AudioClip::Streamed("era", path, probe->Frames(), true), true, 1.0f, AudioGroup::Music);
    std::vector<float> music;
    Left(stage, 2000, &music);
    EXPECT_LT(std::fabs(music[0]), 0.002f);
    const float ramp = MixStage::kRampSeconds * AudioClip::kSampleRate;
    float loudest = 0;
    // Starts where the ramp ends, so the check is on the music at its full gain.
    for (std::size_t i = static_cast<std::size_t>(ramp); i < music.size(); ++i) loudest = std::max(loudest, std::fabs(music[i]));
    EXPECT_GT(loudest, 0.01f) << "the music plays after its ramp";
    EXPECT_TRUE(stage.IsPlaying(0));
}

}  // namespace
}  // namespace engine
