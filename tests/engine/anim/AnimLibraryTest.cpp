// The engine's controllers by name: read once and shared, a missing one
// logged once, and each library reads from its own resources.
#include "engine/anim/AnimLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Gives each test a resource root of its own under /tmp and gathers the log lines written
// meanwhile, so that a test can tell a silent read from a reported one.
class AnimLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/epochs-anims-XXXXXX";
        // mkdtemp replaces the X's in place, so the pattern must be a writable array and root can
        // be set only afterwards.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        fs::create_directories(root / "Anim");
        Log::SetCapture([this](LogLevel, const std::string& line) { log.push_back(line); });
    }
    void TearDown() override {
        // The capture holds this fixture, so it is removed before the fixture goes away.
        Log::SetCapture(nullptr);
        fs::remove_all(root);
    }
    // Writes a controller with the single state "open". Its duration serves as a mark: reading it
    // back tells which file, or which version of a file, was loaded.
    void Write(const fs::path& folder, const std::string& name, float duration) {
        fs::create_directories(folder / "Anim");
        std::ofstream(folder / "Anim" / (name + ".json"))
            << R"({"states": [{"name": "open", "duration": )" << duration << "}]}";
    }

    fs::path root;
    std::vector<std::string> log;
};

TEST_F(AnimLibraryTest, ReadsEachControllerOnceAndSharesIt) {
    Write(root, "panel", 0.5f);
    Resources resources(root.string());
    AnimLibrary library(resources);
    auto first = library.Get("panel");
    ASSERT_TRUE(first);
    // A change on disk after the first read is not seen: the one copy is shared.
    Write(root, "panel", 2.0f);
    // The same pointer, not merely equal content; the duration is still 0.5 although the file now
    // says 2.
    EXPECT_EQ(library.Get("panel"), first);
    EXPECT_EQ(first->FindState("open")->duration, 0.5f);
    EXPECT_TRUE(log.empty());
}

TEST_F(AnimLibraryTest, AMissingControllerIsLoggedOnceAndStaysMissing) {
    Resources resources(root.string());
    AnimLibrary library(resources);
    EXPECT_EQ(library.Get("absent"), nullptr);
    EXPECT_EQ(library.Get("absent"), nullptr);
    // Two failed lookups but one line: the library remembers the miss as well.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].rfind("[Anim] ", 0), 0u);
}

TEST_F(AnimLibraryTest, EachLibraryReadsItsOwnResourcesAndTheOverlayWins) {
    Write(root, "panel", 0.5f);
    fs::path overlay = root / "overlay";
    Write(overlay, "panel", 1.5f);
    Resources plain(root.string());
    Resources overlaid(root.string(), overlay.string());
    // Both libraries are asked for the same name, so a cache shared between them would give both
    // the same duration.
    AnimLibrary a(plain), b(overlaid);
    ASSERT_TRUE(a.Get("panel") && b.Get("panel"));
    EXPECT_EQ(a.Get("panel")->FindState("open")->duration, 0.5f);
    EXPECT_EQ(b.Get("panel")->FindState("open")->duration, 1.5f);
}

}  // namespace
}  // namespace engine
