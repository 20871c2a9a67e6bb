// The one-time move from the layout of earlier versions (everything in
// ~/.local/share/Epochs, the saves in demo-v1) to today's XDG folders: every
// file arrives byte for byte, nothing is overwritten, a second start moves
// nothing, and a fresh home gets nothing but today's folders.
#include "engine/platform/LegacyFolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/core/EngineConfig.h"
#include "game/GameConfig.h"
#include "support/EnvGuard.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;  // path under the home -> bytes

// An output stream does not create folders, so the parents are made first. The temporary stream
// closes at the end of its statement, so the bytes are on file when Tree reads them.
void Put(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// Every file under root, by its path relative to root.
Files Tree(const fs::path& root) {
    // A root that does not exist gives an empty map, the same as one without files. Folders are
    // not listed either, so the tests ask separately whether an old folder is gone.
    Files files;
    if (!fs::exists(root)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        // The map sorts by relative path, so the order in which the file system lists entries does
        // not matter to a comparison.
        files[fs::relative(entry.path(), root).string()] = bytes.str();
    }
    return files;
}

// Bytes no text file would hold, so that a copy that changes anything shows.
std::string Binary(int seed) {
    std::string bytes;
    // 131 is odd, so the values run through all 256 bytes before they repeat, NUL and line ends
    // included. The seed shifts the start: seed 1 begins 17, 148, and seed 2 begins at 34, so two
    // files that changed places would show.
    for (int i = 0; i < 3000; ++i) bytes += static_cast<char>((i * 131 + seed * 17) % 256);
    return bytes;
}

class LegacyFoldersTest : public ::testing::Test {
protected:
    // With every override cleared, HOME alone decides the folders, and it points into the
    // temporary folder, away from the account's real home.
    void SetUp() override {
        for (const char* name : {"EPOCHS_DATA_DIR", "EPOCHS_CONFIG_DIR", "EPOCHS_STATE_DIR", "EPOCHS_CACHE_DIR",
                                 "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"})
            env_.Set(name, std::nullopt);
        env_.Set("HOME", home_.string());
    }
    // Today's layout of a player who played before: the files of earlier versions.
    Files OldLayout() {
        // No two files hold the same bytes, so a file that arrives under another's name fails the
        // comparison.
        return {{".local/share/Epochs/prefs.json", "{\"ZAPH.Demo.v1.english\": 1}\n"},
                {".local/share/Epochs/epochs.log", "info: [Boot] started\n"},
                {".local/share/Epochs/demo-v1/save.json", Binary(1)},
                {".local/share/Epochs/demo-v1/save.json.bak", Binary(2)},
                {".local/share/Epochs/store-account.json", "{\"unionId\": \"a1\"}\n"},
                {".local/share/Epochs/playtime.json", "{\"enabled\": false}\n"},
                {".cache/Epochs/pictures/ab12.raster", Binary(3)}};
    }
    void Lay(const Files& files) {
        for (const auto& [path, bytes] : files) Put(home_ / path, bytes);
    }
    testing_support::TempFolder folder_{"epochs-legacy"};
    // Built from folder_, which must therefore be declared first. This is only a path: the folder
    // appears once something is put or made in it.
    fs::path home_ = folder_.Path() / "home";
    testing_support::EnvGuard env_;
    const EngineConfig config_ = game::GameConfig();
};

TEST_F(LegacyFoldersTest, AnUpgradeMovesEveryFileToItsPlaceByteForByte) {
    const Files old = OldLayout();
    Lay(old);
    LegacyFolders::Report report = LegacyFolders::Move(config_);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(report.failed.empty()) << report.failed.front();
    // The expected bytes are taken from the old layout, so each line ties an old place to its new
    // one. The data folder goes from Epochs to epochs and demo-v1 becomes saves, while the
    // preferences and the log leave for the config and state folders.
    const Files expected = {{".local/share/epochs/saves/save.json", old.at(".local/share/Epochs/demo-v1/save.json")},
                            {".local/share/epochs/saves/save.json.bak",
                             old.at(".local/share/Epochs/demo-v1/save.json.bak")},
                            {".local/share/epochs/store-account.json", old.at(".local/share/Epochs/store-account.json")},
                            {".local/share/epochs/playtime.json", old.at(".local/share/Epochs/playtime.json")},
                            {".config/epochs/prefs.json", old.at(".local/share/Epochs/prefs.json")},
                            {".local/state/epochs/epochs.log", old.at(".local/share/Epochs/epochs.log")},
                            {".cache/epochs/pictures/ab12.raster", old.at(".cache/Epochs/pictures/ab12.raster")}};
    EXPECT_EQ(Tree(home_), expected) << "everything arrived, nothing is left behind or doubled";
    // Tree lists files only, so an old folder left behind empty would show up here and not in the
    // comparison above.
    EXPECT_FALSE(fs::exists(home_ / ".local/share/Epochs"));
    EXPECT_FALSE(fs::exists(home_ / ".cache/Epochs"));
    // Seven files take five moves: the data and cache folders each move whole and carry the
    // account, the playtime and the picture along, while both save files travel in their folder.
    EXPECT_EQ(report.moved.size(), 5u) << "the two folders, the preferences, the log and the saves";

    // The next start finds nothing to move.
    report = LegacyFolders::Move(config_);
    EXPECT_TRUE(report.moved.empty());
    EXPECT_TRUE(report.failed.empty());
    EXPECT_EQ(Tree(home_), expected);
}

TEST_F(LegacyFoldersTest, AFreshHomeGetsTodaysFoldersAndNothingElse) {
    LegacyFolders::Report report = LegacyFolders::Move(config_);
    EXPECT_TRUE(report.moved.empty());
    EXPECT_TRUE(report.failed.empty());
    // This speaks of files only and holds whether or not today's empty folders were made.
    EXPECT_TRUE(Tree(home_).empty());
    EXPECT_FALSE(fs::exists(home_ / ".local/share/Epochs"));
}

TEST_F(LegacyFoldersTest, WhatIsAlreadyInItsNewPlaceIsNeverOverwritten) {
    // An older version started after an upgrade wrote its own files again.
    Lay({{".local/share/Epochs/prefs.json", "old"},
         {".local/share/epochs/prefs.json", "older, from the data folder"},
         {".local/share/epochs/demo-v1/save.json", "old saves"},
         {".local/share/epochs/saves/save.json", "new saves"},
         {".config/epochs/prefs.json", "new"}});
    // Taken before the move, as the whole tree must come out unchanged.
    const Files before = Tree(home_);
    LegacyFolders::Report report = LegacyFolders::Move(config_);
    EXPECT_TRUE(report.moved.empty());
    // Five files give three failures. The old folder cannot take the name epochs, which exists, so
    // its preferences stay inside it without a report of their own; the other two are prefs.json
    // against the config folder's copy and demo-v1 against saves.
    EXPECT_EQ(report.failed.size(), 3u) << "the old folder, the preferences and the saves are left, and said so";
    EXPECT_EQ(Tree(home_), before) << "nothing moved, nothing lost";
}

TEST_F(LegacyFoldersTest, AFolderNamedByTheDataVariableKeepsItsPreferencesAndRenamesItsSaves) {
    const fs::path data = folder_.Path() / "data";
    // Must be set before Move, which works out this run's folders from the environment.
    env_.Set("EPOCHS_DATA_DIR", data.string());
    Put(data / "prefs.json", "prefs");
    Put(data / "epochs.log", "log");
    Put(data / "demo-v1" / "save.json", Binary(4));
    Lay({{".local/share/Epochs/prefs.json", "the home's own, not this run's"}});
    // These old files would be moved in a run without the variable, so an unchanged home shows
    // that the move kept to the named folder.
    const Files home = Tree(home_);
    LegacyFolders::Report report = LegacyFolders::Move(config_);
    EXPECT_TRUE(report.failed.empty());
    // With the data variable set, the config and state folders are this same folder, so the
    // preferences and the log are already in place and only demo-v1 is renamed.
    EXPECT_EQ(Tree(data), (Files{{"prefs.json", "prefs"}, {"epochs.log", "log"}, {"saves/save.json", Binary(4)}}));
    EXPECT_EQ(Tree(home_), home) << "the home's folders are not this run's";
}

TEST(LegacyFoldersMoveTest, MovingOntoAnEntryThatExistsFailsAndKeepsBoth) {
    testing_support::TempFolder folder{"epochs-legacy-move"};
    Put(folder.Path() / "a", "a");
    Put(folder.Path() / "b", "b");
    std::string error;
    // A plain POSIX rename would silently replace the existing file, so the target has to be
    // checked for.
    EXPECT_FALSE(LegacyFolders::MoveEntry(folder.File("a"), folder.File("b"), error));
    EXPECT_NE(error.find("already exists"), std::string::npos) << error;
    EXPECT_EQ(Tree(folder.Path()), (Files{{"a", "a"}, {"b", "b"}}));
    // The folder "deep" does not exist yet and has to be made on the way. The error string still
    // holds the text of the failure above, so the return value alone tells success.
    EXPECT_TRUE(LegacyFolders::MoveEntry(folder.File("a"), folder.File("deep/c"), error)) << error;
    EXPECT_EQ(Tree(folder.Path()), (Files{{"b", "b"}, {"deep/c", "a"}}));
}

}  // namespace
}  // namespace engine
