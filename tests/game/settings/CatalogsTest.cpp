// The game's texts come from its catalogs: a language's own text first, then
// English, then the text in code, so that a new or partial catalog (German
// before its translator is done) and a damaged one still show every label.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/settings/Catalogs.h"
#include "game/settings/Texts.h"
#include "support/MoFile.h"
#include "support/TempFolder.h"

namespace {

using game::Catalogs;
using game::Language;
using testing_support::MoFile;

void WriteCatalog(const testing_support::TempFolder& folder, const std::string& code, const std::string& bytes) {
    std::filesystem::path dir = folder.Path() / code / "LC_MESSAGES";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "epochs.mo", std::ios::binary) << bytes;
}

class CatalogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        using namespace std::string_literals;
        WriteCatalog(folder, "zh_CN",
                     MoFile({{"", "Language: zh_CN\nPlural-Forms: nplurals=1; plural=0;\n"},
                             {"Exit", "退出游戏"},
                             {"{0} turn\0{0} turns"s, "{0} 回合"}}));
        // The English catalog may word a text otherwise than the code does.
        WriteCatalog(folder, "en",
                     MoFile({{"", "Language: en\nPlural-Forms: nplurals=2; plural=(n != 1);\n"},
                             {"Exit", "Exit"},
                             {"Colour", "Color"}}));
        // A German catalog only just begun.
        WriteCatalog(folder, "de",
                     MoFile({{"", "Language: de\nPlural-Forms: nplurals=2; plural=(n != 1);\n"},
                             {"Exit", "Beenden"}}));
    }

    testing_support::TempFolder folder{"epochs-catalogs"};
};

TEST_F(CatalogsTest, ALanguageFallsBackToEnglishThenToTheTextInCode) {
    Catalogs catalogs(folder.Path().string(), "epochs");
    EXPECT_EQ(catalogs.Get(Language::Chinese, "Exit"), "退出游戏");
    EXPECT_EQ(catalogs.Get(Language::German, "Exit"), "Beenden");
    // Missing in German: the English catalog's text, then the id itself.
    EXPECT_EQ(catalogs.Get(Language::German, "Colour"), "Color");
    EXPECT_EQ(catalogs.Get(Language::German, "Quit"), "Quit");
    EXPECT_EQ(catalogs.Get(Language::Chinese, "Quit"), "Quit");
    // Chinese has one form for every number; a form English lacks comes from the code.
    EXPECT_EQ(catalogs.GetPlural(Language::Chinese, "{0} turn", "{0} turns", 1), "{0} 回合");
    EXPECT_EQ(catalogs.GetPlural(Language::Chinese, "{0} turn", "{0} turns", 5), "{0} 回合");
    EXPECT_EQ(catalogs.GetPlural(Language::German, "{0} turn", "{0} turns", 1), "{0} turn");
    EXPECT_EQ(catalogs.GetPlural(Language::German, "{0} turn", "{0} turns", 2), "{0} turns");
    EXPECT_TRUE(catalogs.Has(Language::German));
}

TEST_F(CatalogsTest, ADamagedOrMissingCatalogShowsEnglish) {
    testing_support::TempFolder damaged{"epochs-catalogs"};
    WriteCatalog(damaged, "de", "damaged");
    EXPECT_EQ(Catalogs(damaged.Path().string(), "epochs").Get(Language::German, "Exit"), "Exit");
    Catalogs none("", "epochs");
    EXPECT_FALSE(none.Has(Language::German));
    EXPECT_TRUE(none.Has(Language::English));
    EXPECT_EQ(none.Get(Language::Chinese, "Exit"), "Exit");
    EXPECT_EQ(none.GetPlural(Language::Chinese, "{0} turn", "{0} turns", 1), "{0} turn");
}

TEST_F(CatalogsTest, ThePseudoLanguageIsTheEnglishTextsLengthened) {
    WriteCatalog(folder, "qps", MoFile({{"", "Language: qps\n"}, {"Exit", "Quitter"}}));
    Catalogs catalogs(folder.Path().string(), "epochs");
    EXPECT_EQ(catalogs.Get(Language::Pseudo, "Colour"), "[Çöĺöŕ ~~]") << "the English catalog's wording, not the code's";
    EXPECT_EQ(catalogs.Get(Language::Pseudo, "Exit"), "[Éxîţ ~~]") << "a file in its place is not read";
    EXPECT_EQ(catalogs.GetPlural(Language::Pseudo, "{0} turn", "{0} turns", 1), "[{0} ţûŕñ ~~~~]");
    EXPECT_EQ(catalogs.GetPlural(Language::Pseudo, "{0} turn", "{0} turns", 3), "[{0} ţûŕñš ~~~~]");
    EXPECT_EQ(game::Fill(catalogs.Get(Language::Pseudo, "{0} turn"), {"12"}), "[12 ţûŕñ ~~~~]") << "placeholders are filled";
}

TEST(TextsTest, FillPutsEachArgumentInItsPlace) {
    EXPECT_EQ(game::Fill("{1} before {0}", {"a", "b"}), "b before a");
    EXPECT_EQ(game::Fill("{0}{0}", {"x"}), "xx");
    // What is not a placeholder of a given argument stays as written.
    EXPECT_EQ(game::Fill("{2} {} {x} {", {"a"}), "{2} {} {x} {");
}

// The shipped catalogs hold the game's Chinese texts word for word.
TEST(TextsTest, TheInstalledChineseCatalogHoldsTheMenu) {
    EXPECT_EQ(game::Tr(Language::Chinese, "Start Game"), "开始文明");
    EXPECT_EQ(game::Tr(Language::English, "Start Game"), "Start Game");
}

}  // namespace
