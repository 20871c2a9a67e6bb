// The player's language: the system's at the first start when the game has
// it, a stored number that keeps its old meaning, and the settings panel's
// switch stepping through the languages whose catalogs are installed.
#include <gtest/gtest.h>

#include <string>

#include "game/settings/Language.h"
#include "support/CaseName.h"

namespace {

using game::Language;

// One tag as a system may report it, and the language the game must pick for it.
struct TagCase {
    const char* name;
    const char* tag;
    Language chosen;
};

class SystemLanguageTest : public ::testing::TestWithParam<TagCase> {};

TEST_P(SystemLanguageTest, TheFirstStartTakesTheSystemsLanguageWhenTheGameHasIt) {
    EXPECT_EQ(game::LanguageForSystem(GetParam().tag), GetParam().chosen) << GetParam().tag;
}

// Region, encoding and modifier do not affect the choice, and both "-" and "_" end the language
// part: "de_AT.UTF-8@euro" comes down to "de". That part is compared whole, so "deu" gives
// English, as an unsupported or empty tag does.
INSTANTIATE_TEST_SUITE_P(
    Tags, SystemLanguageTest,
    ::testing::Values(TagCase{"Chinese of China", "zh-CN", Language::Chinese},
                      TagCase{"Chinese of Taiwan in a locale", "zh_TW.UTF-8", Language::Chinese},
                      TagCase{"German of Austria", "de_AT.UTF-8@euro", Language::German},
                      TagCase{"German alone", "de", Language::German},
                      TagCase{"British English", "en-GB", Language::English},
                      TagCase{"French falls back to English", "fr-FR", Language::English},
                      TagCase{"no language known", "", Language::English},
                      TagCase{"a word that only starts like German", "deu", Language::English}),
    testing_support::NameOfCase());

// These numbers sit in players' stored preferences, so renumbering a language would switch it for
// everyone who had chosen it.
TEST(LanguageTest, AStoredNumberKeepsItsMeaning) {
    EXPECT_EQ(game::LanguageFromNumber(0), Language::Chinese);
    EXPECT_EQ(game::LanguageFromNumber(1), Language::English);
    EXPECT_EQ(game::LanguageFromNumber(2), Language::German);
    // A number no language has reads as Chinese, as any value but 1 did before.
    EXPECT_EQ(game::LanguageFromNumber(7), Language::Chinese);
    EXPECT_EQ(game::LanguageFromNumber(-1), Language::Chinese);
    // Round trip over the whole language table: a new entry whose number is not read back to the
    // same language fails here, named by its code.
    for (const game::LanguageInfo& info : game::Languages())
        EXPECT_EQ(game::LanguageFromNumber(game::NumberOf(info.language)), info.language) << info.code;
}

TEST(LanguageTest, TheSwitchStepsThroughTheInstalledLanguagesItOffers) {
    // The predicate stands in for the check of installed catalogs, so the order can be tested
    // without any on disk.
    auto all = [](Language) { return true; };
    EXPECT_EQ(game::NextLanguage(Language::Chinese, all), Language::English);
    EXPECT_EQ(game::NextLanguage(Language::English, all), Language::German);
    EXPECT_EQ(game::NextLanguage(Language::German, all), Language::Chinese) << "the pseudo-language is never offered";
    EXPECT_EQ(game::NextLanguage(Language::Pseudo, all), Language::Chinese);
    // A refused language is stepped over: from English, German is turned down and the walk wraps
    // round to Chinese.
    auto noGerman = [](Language l) { return l != Language::German; };
    EXPECT_EQ(game::NextLanguage(Language::English, noGerman), Language::Chinese);
    // With every other language refused, the walk must come back to where it started and end
    // there.
    auto onlyEnglish = [](Language l) { return l == Language::English; };
    EXPECT_EQ(game::NextLanguage(Language::English, onlyEnglish), Language::English);
}

}  // namespace
