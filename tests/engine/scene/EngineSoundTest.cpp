// What the engine's sound bank makes in a window, by the sound output it has:
// clips that nobody can hear are made as their lengths alone (the headless
// runs' rule), clips that reach a device are synthesised.
#include "engine/scene/Engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundBank.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "game/GameConfig.h"
#include "support/EnvGuard.h"

namespace engine {
namespace {

using testing_support::EnvGuard;

struct OutputCase {
    const char* name;
    const char* driver;
    std::optional<std::string> diskFile;
    bool heard;
};

void PrintTo(const OutputCase& c, std::ostream* os) { *os << c.name; }

class EngineSoundTest : public ::testing::TestWithParam<OutputCase> {};

TEST_P(EngineSoundTest, AWindowSynthesisesOnlyWhatItsOutputPlays) {
    const OutputCase& c = GetParam();
    EnvGuard env;
    env.Set("SDL_VIDEODRIVER", "dummy");
    env.Set("SDL_AUDIODRIVER", c.driver);
    env.Set("SDL_DISKAUDIOFILE", c.diskFile);
    SdlPlatform platform;
    SdlPlatformConfig config;
    config.width = 320;
    config.height = 180;
    config.renderer = "software";
    std::string error;
    if (!platform.Open(config, error)) GTEST_SKIP() << "no SDL dummy display: " << error;
    auto engine = std::make_unique<Engine>(platform, game::GameConfig(), 1);
    EXPECT_EQ(engine->audio().IsSilent(), !c.heard);
    std::shared_ptr<const AudioClip> clip = engine->sounds().Get("pickUp");
    ASSERT_TRUE(clip);
    EXPECT_GT(clip->Length(), 0u) << "a silent clip still lasts as long";
    // A window makes its heard clips beside the loop: their samples come a little later.
    clip->WaitReady();
    EXPECT_EQ(clip->Samples().empty(), !c.heard);
}

INSTANTIATE_TEST_SUITE_P(Outputs, EngineSoundTest,
                         ::testing::Values(OutputCase{"NoDevice", "dummy", std::nullopt, false},
                                           OutputCase{"DiskSinkWithoutAFile", "disk", std::nullopt, false},
                                           OutputCase{"DiskSinkIntoAFile", "disk", "/dev/null", true}),
                         [](const ::testing::TestParamInfo<OutputCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
