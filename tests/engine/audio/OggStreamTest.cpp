#include "engine/audio/OggStream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

const fs::path kMusic = fs::path(EPOCHS_SOURCE_DIR) / "assets" / "Music";

class ShippedMusicTest : public ::testing::TestWithParam<std::string> {};

// Each piece is exactly as long as its score says, and going round it joins
// its end to its start without a step larger than the music's own.
TEST_P(ShippedMusicTest, GoesRoundAtItsScoresLengthWithoutAStep) {
    const std::string name = GetParam();
    std::ifstream in(kMusic / "renders.json");
    const nlohmann::json manifest = nlohmann::json::parse(in);
    std::string error;
    auto stream = OggStream::Open((kMusic / (name + ".ogg")).string(), &error);
    ASSERT_TRUE(stream) << error;
    EXPECT_EQ(stream->Frames(), manifest["pieces"][name]["frames"].get<std::size_t>());

    const std::size_t total = stream->Frames() + 4410;
    std::vector<float> all(total * 2);
    std::size_t done = 0;
    while (done < total) done += stream->Read(all.data() + 2 * done, std::min<std::size_t>(1024, total - done), true);
    EXPECT_FALSE(stream->Damaged());
    float largest = 0;
    for (std::size_t i = 1; i < stream->Frames() - OggStream::kSeamFrames; ++i)
        largest = std::max(largest, std::fabs(all[2 * i] - all[2 * i - 2]));
    // Around the seam (its fade and the step after it) no step passes the music's own.
    const std::size_t seam = stream->Frames();
    for (std::size_t i = seam - OggStream::kSeamFrames; i < seam + 10; ++i)
        ASSERT_LE(std::fabs(all[2 * i] - all[2 * i - 2]), largest) << i;
    // After the seam the piece is itself again (from the end of its fade in).
    for (std::size_t i = OggStream::kSeamFrames; i < 4410; i += 441)
        EXPECT_FLOAT_EQ(all[2 * (seam + i - OggStream::kSeamFrames)], all[2 * i]) << i;
    // A piece that does not loop ends at its end.
    auto once = OggStream::Open((kMusic / (name + ".ogg")).string(), &error);
    std::vector<float> buffer(4096 * 2);
    std::size_t read = 0, got = 0;
    while ((got = once->Read(buffer.data(), 4096, false)) > 0) read += got;
    EXPECT_EQ(read, once->Frames());
}

INSTANTIATE_TEST_SUITE_P(Pieces, ShippedMusicTest,
                         ::testing::Values("musicMenu", "musicEra0", "musicEra6", "musicVictory"),
                         [](const auto& info) { return info.param; });

TEST(OggStreamTest, ANonOggFileIsRefusedAndACutOneNeverOverreads) {
    testing_support::TempFolder folder("epochs-ogg");
    std::string error;
    std::ofstream(folder.File("text.ogg")) << "not music";
    EXPECT_FALSE(OggStream::Open(folder.File("text.ogg"), &error));
    EXPECT_NE(error.find("text.ogg"), std::string::npos);
    EXPECT_FALSE(OggStream::Open(folder.File("missing.ogg"), &error));
    // The first quarter of a real piece: refused, or played as far as it goes.
    std::ifstream whole(kMusic / "musicEra0.ogg", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
    std::ofstream(folder.File("cut.ogg"), std::ios::binary) << bytes.substr(0, bytes.size() / 4);
    if (auto cut = OggStream::Open(folder.File("cut.ogg"), &error)) {
        std::vector<float> buffer(4096 * 2);
        for (int i = 0; i < 2000; ++i) ASSERT_LE(cut->Read(buffer.data(), 4096, true), 4096u);
    }
}

}  // namespace
}  // namespace engine
