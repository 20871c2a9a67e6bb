/*
 * Checks how a volume slider's travel, from 0 to 1, is stored, read back and turned into the
 * decibels of the mixer. A table of stored states covers reading, including preferences that hold
 * only decibels, and runs for music and effects alike. A separate test covers storing, which
 * writes both the travel and its decibels. Both build on one fixture with an emptied store.
 */
#include "game/settings/VolumeSetting.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <tuple>

#include "engine/audio/VolumeCurve.h"
#include "engine/prefs/PrefStore.h"
#include "game/settings/GamePrefs.h"
#include "support/CaseName.h"
#include "support/TempFolder.h"

namespace {

using game::VolumeSetting;
using Group = game::VolumeSetting::Group;

// The optionals keep a missing key apart from a stored 0: no travel and no decibels means full
// volume, while a stored travel of 0 means silence.
struct StoredCase {
    const char* name;
    std::optional<float> travel;    // "musicVolume" / "soundVolume", if stored
    std::optional<float> decibels;  // "music" / "sound", if stored
    float expectedTravel;
    float expectedDb;  // what the mixer then plays at
};
// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.name; }

class VolumePrefs : public ::testing::Test {
protected:
    void SetUp() override {
        store = std::make_unique<engine::PrefStore>((folder.Path() / "prefs.json").string());
        store->DeleteAll();
        prefs = std::make_unique<game::GamePrefs>(*store);
    }
    // Declared first, so destroyed last: prefs goes, then the store, then the folder holding its
    // file.
    testing_support::TempFolder folder{"epochs-volume"};
    std::unique_ptr<engine::PrefStore> store;
    std::unique_ptr<game::GamePrefs> prefs;
};

class VolumeSettingStored : public VolumePrefs, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(VolumeSettingStored, ReadsTheTravelAndAnOldDecibelValueAsItSounded) {
    const StoredCase& c = GetParam();
    for (auto [group, travelKey, dbKey] : {std::tuple{Group::Music, "musicVolume", "music"},
                                           std::tuple{Group::Effects, "soundVolume", "sound"}}) {
        SCOPED_TRACE(travelKey);
        // Without this the effects pass would still find the music keys, and a read of the wrong
        // group's key could go unnoticed.
        store->DeleteAll();
        if (c.travel) prefs->SetFloat(travelKey, *c.travel);
        if (c.decibels) prefs->SetFloat(dbKey, *c.decibels);
        float travel = VolumeSetting::Travel(*prefs, group);
        EXPECT_NEAR(travel, c.expectedTravel, 0.0005f);
        EXPECT_NEAR(VolumeSetting::MixerDecibels(travel), c.expectedDb, 0.01f);
    }
}

// The expected values follow 10 * log2(travel), so each halving costs 10 dB: 0.5 plays at -10,
// 0.25 at -20 and 0.3 at about -17.37. Old decibels go back the same way down to -20; the -22 case
// reads as travel 0, not as the 0.22 the curve would give.
INSTANTIATE_TEST_SUITE_P(
    Table, VolumeSettingStored,
    ::testing::Values(
        StoredCase{"nothing stored plays at full", std::nullopt, std::nullopt, 1, 0},
        StoredCase{"a stored travel", 0.3f, std::nullopt, 0.3f, -17.37f},
        StoredCase{"a stored travel wins over the decibels beside it", 0.5f, -40.0f, 0.5f, -10},
        StoredCase{"a stored travel at the start is silence", 0.0f, 0.0f, 0, engine::VolumeCurve::kSilenceDb},
        StoredCase{"a travel past the end is full", 3.0f, std::nullopt, 1, 0},
        StoredCase{"an old full slider", std::nullopt, 0.0f, 1, 0},
        StoredCase{"an old slider at -10 dB", std::nullopt, -10.0f, 0.5f, -10},
        StoredCase{"an old slider at -20 dB, the quietest it played", std::nullopt, -20.0f, 0.25f, -20},
        StoredCase{"an old slider at -22 dB played nothing and still does", std::nullopt, -22.0f, 0,
                   engine::VolumeCurve::kSilenceDb},
        StoredCase{"an old slider all the way left", std::nullopt, -40.0f, 0, engine::VolumeCurve::kSilenceDb}),
    testing_support::NameOfCase());

TEST_F(VolumePrefs, StoringKeepsTheTravelAndTheDecibelsItPlaysAt) {
    VolumeSetting::Store(*prefs, Group::Music, 0.25f);
    VolumeSetting::Store(*prefs, Group::Effects, 0);
    // The fallbacks -1 and 1 lie outside what Store writes, so a key it failed to write cannot
    // pass for a stored value.
    EXPECT_FLOAT_EQ(prefs->GetFloat("musicVolume", -1), 0.25f);
    EXPECT_FLOAT_EQ(prefs->GetFloat("music", 1), -20);
    EXPECT_FLOAT_EQ(prefs->GetFloat("soundVolume", -1), 0);
    EXPECT_FLOAT_EQ(prefs->GetFloat("sound", 1), engine::VolumeCurve::kSilenceDb);
    // Read back as stored; a travel out of range is held to the slider's ends.
    EXPECT_FLOAT_EQ(VolumeSetting::Travel(*prefs, Group::Music), 0.25f);
    // The travel is limited before the decibels are worked out: 7 becomes 1 and so 0 dB, where the
    // bare curve would give about +28.
    VolumeSetting::Store(*prefs, Group::Music, 7);
    EXPECT_FLOAT_EQ(prefs->GetFloat("musicVolume", -1), 1);
    EXPECT_FLOAT_EQ(prefs->GetFloat("music", 1), 0);
}

}  // namespace
