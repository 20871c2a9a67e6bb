/*
 * Checks which SDL audio drivers SdlAudioOutput::Open accepts and that an opened output delivers
 * what it plays. Each test sets SDL_AUDIODRIVER and SDL_DISKAUDIOFILE through an EnvGuard before
 * it calls Open, since the choice of driver comes from the environment. The parameterised test
 * covers acceptance and the reason given for a refusal; the last test plays a clip into a
 * temporary file and waits for bytes to arrive.
 */
#include "engine/audio/SdlAudioOutput.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "support/EnvGuard.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing_support::EnvGuard;

struct DriverCase {
    const char* name;
    const char* driver;
    // std::nullopt means no file is named, which is a separate case from naming an empty one; the
    // disk driver is refused for both.
    std::optional<std::string> diskFile;
    bool opens;
};
void PrintTo(const DriverCase& c, std::ostream* os) { *os << c.name; }

class SdlAudioOutputDriverTest : public ::testing::TestWithParam<DriverCase> {};

// Drivers that play nothing fall back to silence; the disk driver plays only
// into a file that was named for it.
TEST_P(SdlAudioOutputDriverTest, OpensOnlyADriverThatSomeoneHears) {
    const DriverCase& c = GetParam();
    EnvGuard env;
    env.Set("SDL_AUDIODRIVER", c.driver);
    env.Set("SDL_DISKAUDIOFILE", c.diskFile);
    std::string reason;
    std::unique_ptr<SdlAudioOutput> output = SdlAudioOutput::Open(&reason);
    EXPECT_EQ(output != nullptr, c.opens) << reason;
    // A refusal has to name the driver it turned down, so the reason for the first row must
    // contain "dummy".
    if (!c.opens) EXPECT_NE(reason.find(c.driver), std::string::npos) << reason;
}

// The case names become part of the test names, where GoogleTest takes only letters, digits and
// underscores, so they are written without spaces and must stay unique.
INSTANTIATE_TEST_SUITE_P(
    Drivers, SdlAudioOutputDriverTest,
    ::testing::Values(DriverCase{"Dummy", "dummy", std::nullopt, false},
                      DriverCase{"DummyEvenWithAFileNamed", "dummy", "/dev/null", false},
                      DriverCase{"DiskWithoutAFile", "disk", std::nullopt, false},
                      DriverCase{"DiskWithAnEmptyFileName", "disk", "", false},
                      DriverCase{"DiskIntoANamedFile", "disk", "/dev/null", true}),
    [](const ::testing::TestParamInfo<DriverCase>& info) { return std::string(info.param.name); });

TEST(SdlAudioOutputTest, TheDiskSinkReceivesWhatPlays) {
    testing_support::TempFolder folder("epochs-disk-sink");
    const fs::path sink = folder.File("sink.raw");
    EnvGuard env;
    env.Set("SDL_AUDIODRIVER", "disk");
    env.Set("SDL_DISKAUDIOFILE", sink.string());
    {
        // The output is destroyed at the end of this block, while the folder that holds its sink
        // still exists.
        std::string reason;
        std::unique_ptr<SdlAudioOutput> output = SdlAudioOutput::Open(&reason);
        ASSERT_NE(output, nullptr) << reason;
        EXPECT_FALSE(output->IsSilent());
        auto clip = std::make_shared<AudioClip>("tone", std::vector<int16_t>(AudioClip::kSampleRate, 1000));
        output->Start(0, clip, true, 1.0f, AudioGroup::Effects);
        EXPECT_TRUE(output->IsPlaying(0));
        // The device thread writes a buffer every few tens of milliseconds.
        std::error_code ec;
        // At most 200 sleeps of 10 ms, about two seconds, so a sink that stays empty fails the
        // check below instead of hanging the run.
        for (int i = 0; i < 200 && fs::file_size(sink, ec) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_GT(fs::file_size(sink, ec), 0u);
    }
}

}  // namespace
}  // namespace engine
