// The compiled catalogs are read by the game itself: every lookup msgfmt's
// files allow (a context, plural forms, either byte order) must find its
// text, and a damaged or hostile file must be refused, never read past its end.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/resources/MessageCatalog.h"
#include "support/MoFile.h"

namespace {

using testing_support::MoEntry;
using testing_support::MoFile;

const std::string kHeader =
    "Language: de\nContent-Type: text/plain; charset=UTF-8\nPlural-Forms: nplurals=2; plural=(n != 1);\n";

std::vector<MoEntry> GermanEntries() {
    using namespace std::string_literals;
    return {{"", kHeader},
            {"Exit", "Beenden"},
            {"menu\x04Setting", "Einstellungen"},
            {"{0} turn\0{0} turns"s, "{0} Zug\0{0} Züge"s},
            {"Half\0Halves"s, "Hälfte\0"s}};
}

TEST(MessageCatalogTest, FindsTextsContextsAndPluralFormsInEitherByteOrder) {
    for (bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        std::string error;
        auto catalog = engine::MessageCatalog::Parse(MoFile(GermanEntries(), bigEndian), &error);
        ASSERT_TRUE(catalog.has_value()) << error;
        EXPECT_EQ(catalog->Size(), 4u);
        EXPECT_EQ(catalog->Header("Language"), "de");
        ASSERT_NE(catalog->Find("Exit"), nullptr);
        EXPECT_EQ(*catalog->Find("Exit"), "Beenden");
        // A text with a context is found only in that context.
        EXPECT_EQ(catalog->Find("Setting"), nullptr);
        ASSERT_NE(catalog->Find("Setting", "menu"), nullptr);
        EXPECT_EQ(*catalog->Find("Setting", "menu"), "Einstellungen");
        EXPECT_EQ(catalog->Find("Exit", "menu"), nullptr);
        ASSERT_NE(catalog->FindPlural("{0} turn", 1), nullptr);
        EXPECT_EQ(*catalog->FindPlural("{0} turn", 1), "{0} Zug");
        EXPECT_EQ(*catalog->FindPlural("{0} turn", 0), "{0} Züge");
        EXPECT_EQ(*catalog->FindPlural("{0} turn", 7), "{0} Züge");
        // An empty form is a missing translation: the caller falls back.
        EXPECT_NE(catalog->FindPlural("Half", 1), nullptr);
        EXPECT_EQ(catalog->FindPlural("Half", 2), nullptr);
        EXPECT_EQ(catalog->Find("Not translated"), nullptr);
    }
}

TEST(MessageCatalogTest, RefusesDamagedFiles) {
    std::string good = MoFile(GermanEntries());
    std::string badMagic = good;
    badMagic[0] = 'x';
    std::string future = good;
    future[6] = 2;  // major revision 2
    std::string cut = good.substr(0, good.size() - 10);
    std::string pastEnd = good;
    pastEnd[28 + 8 + 7] = '\x7f';  // the second original's offset far past the end
    std::string hugeCount = good;
    hugeCount[8] = hugeCount[9] = hugeCount[10] = '\xff';
    hugeCount[11] = '\x7f';
    for (const auto& [what, bytes] : std::vector<std::pair<const char*, std::string>>{
             {"empty", ""}, {"short", good.substr(0, 20)}, {"not a catalog", badMagic},
             {"unknown revision", future}, {"cut short", cut}, {"offset past the end", pastEnd},
             {"more messages than the file holds", hugeCount}}) {
        std::string error;
        EXPECT_FALSE(engine::MessageCatalog::Parse(bytes, &error).has_value()) << what;
        EXPECT_FALSE(error.empty()) << what;
    }
    std::string error;
    EXPECT_FALSE(engine::MessageCatalog::Load("/nonexistent/epochs.mo", &error).has_value());
    EXPECT_FALSE(error.empty());
}

TEST(MessageCatalogTest, AHeaderWithoutARuleKeepsEnglishPlurals) {
    using namespace std::string_literals;
    auto catalog = engine::MessageCatalog::Parse(
        MoFile({{"", "Language: xx\nPlural-Forms: nplurals=2; plural=(n !=;\n"}, {"a\0b"s, "one\0many"s}}));
    ASSERT_TRUE(catalog.has_value());
    EXPECT_EQ(*catalog->FindPlural("a", 1), "one");
    EXPECT_EQ(*catalog->FindPlural("a", 2), "many");
}

}  // namespace
