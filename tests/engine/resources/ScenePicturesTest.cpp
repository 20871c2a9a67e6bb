/*
 * Checks the record of which pictures each scene needs first, once from a document parsed in
 * memory and otherwise from a file loaded through Resources. The good document goes straight to
 * Read, which reports a problem through a string. The file cases go through Load, which returns an
 * object in any case, so the tests tell success from failure by Empty and by the lines the log
 * captured. The log capture is shared by the whole process, so each test that sets it takes it off
 * again.
 */
#include "engine/resources/ScenePictures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "support/TempFolder.h"

namespace {

using Raster = engine::ScenePictures::Raster;

// Each raster is a path, a width, a height and a frame number. The two odd scenes are deliberate:
// SampleScene is in the order but has no rasters, and Showcase has rasters but is not in the
// order, so the two halves of the document are checked apart from each other.
const char* kDocument = R"({
 "order": ["boot", "Menu", "SampleScene"],
 "screens": {
  "1920x1080": {
   "boot": [["Pictures/Boot/splash", 1920, 1080, 0]],
   "Menu": [["Pictures/Menu/menu_background", 1920, 1080, 0], ["Pictures/Menu/title_english", 1173, 330, 1]],
   "Showcase": [["Pictures/Board/board_frame", 801, 802, 0]]
  },
  "1280x720": {"Menu": [["Pictures/Menu/menu_background", 1280, 720, 0]]}
 }
})";

// What each scene asks for first, by screen size, and the scenes after it in the player's order.
TEST(ScenePicturesTest, TellsEachScenesRastersByScreenAndTheScenesAfterIt) {
    engine::ScenePictures pictures;
    std::string problem;
    ASSERT_TRUE(pictures.Read(nlohmann::json::parse(kDocument), problem)) << problem;
    EXPECT_EQ(pictures.Of("Menu", 1920, 1080),
              (std::vector<Raster>{{"Pictures/Menu/menu_background", 1920, 1080, 0},
                                   {"Pictures/Menu/title_english", 1173, 330, 1}}));
    EXPECT_EQ(pictures.Of("Menu", 1280, 720), (std::vector<Raster>{{"Pictures/Menu/menu_background", 1280, 720, 0}}));
    EXPECT_TRUE(pictures.Of("Menu", 1366, 768).empty()) << "a screen not recorded foresees nothing";
    EXPECT_TRUE(pictures.Of("SampleScene", 1920, 1080).empty());
    EXPECT_EQ(pictures.Of("Showcase", 1920, 1080).size(), 1u) << "a scene outside the order still has its own";
    EXPECT_EQ(pictures.After("boot"), (std::vector<std::string>{"Menu", "SampleScene"}));
    EXPECT_EQ(pictures.After("Menu"), (std::vector<std::string>{"SampleScene"}));
    EXPECT_TRUE(pictures.After("SampleScene").empty());
    // Showcase has no place in the order, so nothing can follow it; the answer is an empty list
    // like the one for the last scene.
    EXPECT_TRUE(pictures.After("Showcase").empty());
}

struct BadCase {
    const char* name;
    const char* document;
};
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }
class ScenePicturesBadTest : public ::testing::TestWithParam<BadCase> {};

// A document of another shape foresees nothing at all, and says why once.
TEST_P(ScenePicturesBadTest, ADamagedFileIsLoggedOnceAndForeseesNothing) {
    testing_support::TempFolder folder("scene-pictures");
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before Load reads it.
    std::ofstream(folder.Path() / "scenes.json") << GetParam().document;
    std::vector<std::string> lines;
    engine::Log::SetCapture([&lines](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    engine::ScenePictures pictures = engine::ScenePictures::Load(engine::Resources(folder.Path().string()), "scenes");
    // The capture holds a reference to the local lines. It is taken off before the checks because
    // a failing ASSERT returns at once and would leave the log writing into a dead vector.
    engine::Log::SetCapture(nullptr);
    EXPECT_TRUE(pictures.Empty());
    EXPECT_TRUE(pictures.After("boot").empty());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("[Resources] The scenes' pictures in scenes cannot be used"), std::string::npos) << lines[0];
}

// Apart from the first, these are valid JSON that breaks one rule of the shape. The last passes
// 99999 as a height, so a size has an upper limit as well as a lower one.
INSTANTIATE_TEST_SUITE_P(
    Documents, ScenePicturesBadTest,
    ::testing::Values(BadCase{"NotJson", "{\"order\": ["}, BadCase{"NoOrder", R"({"screens": {}})"},
                      BadCase{"OrderOfNumbers", R"({"order": [1], "screens": {}})"},
                      BadCase{"ScreenNotAnObject", R"({"order": [], "screens": {"1920x1080": []}})"},
                      BadCase{"RasterWithoutSize", R"({"order": [], "screens": {"1x1": {"Menu": [["a"]]}}})"},
                      BadCase{"RasterWithoutFrame", R"({"order": [], "screens": {"1x1": {"Menu": [["a", 5, 5]]}}})"},
                      BadCase{"RasterOfANegativeFrame", R"({"order": [], "screens": {"1x1": {"Menu": [["a", 5, 5, -1]]}}})"},
                      BadCase{"RasterOfNoPixels", R"({"order": [], "screens": {"1x1": {"Menu": [["a", 0, 5, 0]]}}})"},
                      BadCase{"RasterTooLarge", R"({"order": [], "screens": {"1x1": {"Menu": [["a", 5, 99999, 0]]}}})"}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

// No file is no error: nothing is foreseen, nothing logged.
TEST(ScenePicturesTest, AMissingFileForeseesNothingWithoutAWord) {
    testing_support::TempFolder folder("scene-pictures");
    std::vector<std::string> lines;
    engine::Log::SetCapture([&lines](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    EXPECT_TRUE(engine::ScenePictures::Load(engine::Resources(folder.Path().string()), "scenes").Empty());
    engine::Log::SetCapture(nullptr);
    EXPECT_TRUE(lines.empty());
}

}  // namespace
