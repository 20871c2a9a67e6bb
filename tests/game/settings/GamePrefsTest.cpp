/*
 * Runs the preferences against a real store on a JSON file in a temporary folder. Each fixture
 * test starts from an emptied store, writes through the preferences or the store beneath them, and
 * reads back through either side, so that key naming, fallbacks and number conversion show
 * separately. One test opens a second store on the same path to see what reached the disk.
 */
#include "game/settings/GamePrefs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/prefs/PrefStore.h"
#include "support/TempFolder.h"

namespace {

using game::GameEdition;
using game::GamePrefs;

class GamePrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = folder.Path();
        store = std::make_unique<engine::PrefStore>((dir / "prefs.json").string());
        store->DeleteAll();
        prefs = std::make_unique<GamePrefs>(*store);
    }
    // prefs is built on *store, so it goes first; folder is a member and outlives both.
    void TearDown() override {
        prefs.reset();
        store.reset();
    }
    testing_support::TempFolder folder{"epochs-prefs"};
    std::filesystem::path dir;
    std::unique_ptr<engine::PrefStore> store;
    std::unique_ptr<GamePrefs> prefs;
};

TEST_F(GamePrefsTest, KeysNeverWrittenReturnTheirFallbacks) {
    // Fallbacks of 4 and 1 matter here: with 0 alone, a getter that ignored its fallback and
    // returned 0 would pass too.
    const int presets = 4;
    struct Case {
        const char* key;
        int fallback;
    } ints[] = {{"window", 1}, {"screenNumber", presets}, {"firstOpen", 0}, {"english", 0},
                {"canHard", 0}, {"finishGuide", 0}, {"finishHardGuide", 0}, {"wide", 0}, {"hight", 0}};
    for (const Case& c : ints) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(prefs->GetInt(c.key, c.fallback), c.fallback);
    }
    EXPECT_FLOAT_EQ(prefs->GetFloat("music", 0), 0);
    EXPECT_FLOAT_EQ(prefs->GetFloat("sound", 0), 0);
}

TEST_F(GamePrefsTest, ValuesLiveUnderThePrefixedKeyOnly) {
    store->SetInt("english", 1);  // the bare key, as another program might leave it
    EXPECT_EQ(prefs->GetInt("english", 0), 0);
    prefs->SetInt("english", 1);
    EXPECT_EQ(store->GetInt("ZAPH.Demo.v1.english", 0), 1);
    prefs->SetInt("canHard", 3);
    EXPECT_EQ(prefs->GetInt("canHard", 0), 3);
    EXPECT_EQ(GameEdition::PreferenceKey("music"), "ZAPH.Demo.v1.music");
}

TEST_F(GamePrefsTest, IntegerPathTruncatesTowardZeroAndFloatsStayFloats) {
    // The last argument false takes the integer path: 2.9 is kept as 2, and -7.8 as -7, where
    // rounding down would give -8.
    prefs->Set("screenNumber", 2.9f, false);
    EXPECT_EQ(prefs->GetInt("screenNumber", 0), 2);
    prefs->Set("wide", -7.8f, false);
    EXPECT_EQ(prefs->GetInt("wide", 0), -7);
    prefs->SetFloat("music", -12.5f);
    EXPECT_FLOAT_EQ(prefs->GetFloat("music", 0), -12.5f);
    EXPECT_FLOAT_EQ(prefs->Get("music", 3, false), 3) << "an int read of a float key is no key";
}

TEST_F(GamePrefsTest, SaveWritesTheFileAndAReopenedStoreReadsIt) {
    prefs->SetInt("finishGuide", 1);
    prefs->SetFloat("sound", -6);
    prefs->Save();
    // The first store is still open, so these values can only have come through the file.
    engine::PrefStore reopened((dir / "prefs.json").string());
    GamePrefs reread(reopened);
    EXPECT_EQ(reread.GetInt("finishGuide", 0), 1);
    EXPECT_FLOAT_EQ(reread.GetFloat("sound", 0), -6);
}

TEST(GameEditionTest, SaveDirectoryIsTheEditionFolderOfTheDataDirectory) {
    std::string dir = GameEdition::SaveDirectory();
    EXPECT_EQ(std::filesystem::path(dir).filename(), "saves");
}

}  // namespace
