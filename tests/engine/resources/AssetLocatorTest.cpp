/*
 * Checks the order in which an assets folder is looked for: beside the executable, then the
 * compiled-in places, then the one from the environment. The file-based tests build a small tree
 * under the temporary folder, let some of the places exist, and compare both the folder chosen and
 * the list of places tried. That list ends at the first hit, so it shows the order as well as the
 * result. The last test needs no files and looks only at the message for a failed search.
 */
#include "engine/resources/AssetLocator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

// A prefix laid out as an install is (games/ and share/games/epochs), a source
// tree, an install prefix and an EPOCHS_ASSETS folder; each case says which of
// the four exist.
struct LookupCase {
    const char* name;
    bool installedBeside, source, prefix, environment;
    const char* expectFound;  // "beside", "source", "prefix", "env" or "" for none
    // Length of the tried list with the hit included: 2 when the source tree is found after the
    // installed one was missed, and 4 when nothing is found.
    int expectTried;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name in place of the raw
// bytes of the struct.
void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.name; }

class AssetLocatorTest : public ::testing::TestWithParam<LookupCase> {
protected:
    void SetUp() override {
        // The process id and the test name keep runs at the same time out of each other's folders.
        root_ = fs::temp_directory_path() / ("epochs-assets-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        // A path through games/../share resolves on disk only if games itself exists, so it is
        // made for each test.
        fs::create_directories(root_ / "moved" / "games");
    }
    void TearDown() override { fs::remove_all(root_); }

    std::string Dir(const char* which) const {
        // This is what "../share/games/epochs" comes to when taken from moved/games. The tried
        // list is compared with this form, so the ".." must be resolved in the result.
        if (std::string(which) == "beside") return (root_ / "moved" / "share" / "games" / "epochs").string();
        return (root_ / which).string();
    }
    AssetLocator::Places Places() const {
        AssetLocator::Places places;
        places.executableDir = (root_ / "moved" / "games").string();
        places.fromExecutable = "../share/games/epochs";
        places.compiledIn = {Dir("source"), Dir("prefix")};
        places.environment = Dir("env");
        return places;
    }

    fs::path root_;
};

TEST_P(AssetLocatorTest, TakesTheFirstPlaceThatExists) {
    const LookupCase& c = GetParam();
    if (c.installedBeside) fs::create_directories(Dir("beside"));
    if (c.source) fs::create_directories(Dir("source"));
    if (c.prefix) fs::create_directories(Dir("prefix"));
    if (c.environment) fs::create_directories(Dir("env"));

    AssetSearch search = AssetLocator::Search(Places());

    // An empty expectFound starts with the terminating zero, which selects the empty string as the
    // expected folder.
    EXPECT_EQ(search.folder, *c.expectFound ? Dir(c.expectFound) : std::string());
    EXPECT_EQ(search.Found(), *c.expectFound != 0);
    std::vector<std::string> order = {Dir("beside"), Dir("source"), Dir("prefix"), Dir("env")};
    // Cuts the full order down to the places that should have been tried; with 2, beside and
    // source remain.
    order.resize(c.expectTried);
    EXPECT_EQ(search.tried, order);
}

const LookupCase kLookups[] = {
    {"InstalledTreeWinsOverEverything", true, true, true, true, "beside", 1},
    {"DeveloperBuildUsesTheSourceTree", false, true, true, true, "source", 2},
    {"MovedExecutableFallsBackToThePrefix", false, false, true, true, "prefix", 3},
    {"EnvironmentIsTheLastResort", false, false, false, true, "env", 4},
    {"NothingFoundListsEveryPlace", false, false, false, false, "", 4},
};

// GoogleTest accepts only letters, digits and underscores in these names.
INSTANTIATE_TEST_SUITE_P(Places, AssetLocatorTest, ::testing::ValuesIn(kLookups),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AssetLocatorTest, AFileIsNotAnAssetsFolder) {
    // Only the parent is made, so that the last part of the path can be a file. The search has to
    // pass over it, although something exists there.
    fs::create_directories(fs::path(Dir("beside")).parent_path());
    std::ofstream(Dir("beside")) << "not a folder";
    fs::create_directories(Dir("env"));
    AssetSearch search = AssetLocator::Search(Places());
    EXPECT_EQ(search.folder, Dir("env"));
}

TEST_F(AssetLocatorTest, EmptyPlacesAreSkippedAndPathsTidied) {
    fs::create_directories(Dir("env"));
    AssetLocator::Places places;
    places.fromExecutable = "../share/games/epochs";  // no executable folder: not a place
    // The empty entry must not appear in the tried list at all, and the trailing slashes must be
    // gone from those that do.
    places.compiledIn = {"", Dir("source") + "/"};
    places.environment = Dir("env") + "//";
    AssetSearch search = AssetLocator::Search(places);
    EXPECT_EQ(search.folder, Dir("env"));
    EXPECT_EQ(search.tried, (std::vector<std::string>{Dir("source"), Dir("env")}));
}

TEST(AssetSearchTest, MissingMessageNamesEveryPlaceAndTheWayOut) {
    AssetSearch search;
    search.tried = {"/opt/epochs/share/games/epochs", "/usr/share/games/epochs"};
    search.variable = "EPOCHS_ASSETS";
    std::string message = search.MissingMessage();
    // The wording is free; the message only has to contain each place and the variable's name.
    for (const std::string& place : search.tried) EXPECT_NE(message.find(place), std::string::npos) << message;
    EXPECT_NE(message.find("EPOCHS_ASSETS"), std::string::npos) << message;
}

}  // namespace
}  // namespace engine
