/*
 * Checks the text transform that accents letters, pads each line with tildes and wraps the result
 * in brackets. A table of inputs and exact outputs covers the text rules, while two further tests
 * pin the padding formula and decode the output to see which code points come out.
 */
#include "engine/resources/PseudoText.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/resources/UnicodeLineBreaks.h"

namespace {

using engine::PseudoText;

struct Case {
    const char* name;
    const char* text;
    const char* expected;
};

class PseudoTextTest : public ::testing::TestWithParam<Case> {};

TEST_P(PseudoTextTest, LengthensAccentsAndBrackets) { EXPECT_EQ(PseudoText::Lengthen(GetParam().text), GetParam().expected); }

// Padding counts characters, placeholders included, not bytes: the 20 characters of the {12} case
// need 8 tildes, and the two Chinese characters, six bytes in UTF-8, need 0.8, rounded up to one.
INSTANTIATE_TEST_SUITE_P(
    Texts, PseudoTextTest,
    ::testing::Values(Case{"Empty", "", ""},
                      Case{"OneWord", "Settings", "[Ŝéţţîñĝš ~~~~]"},
                      Case{"OneLetter", "A", "[Å ~]"},
                      Case{"DigitsAndPunctuationStay", "Level 3!", "[Ĺévéĺ 3! ~~~~]"},
                      Case{"PlaceholdersStay", "{0} turns, {12} left", "[{0} ţûŕñš, {12} ĺéfţ ~~~~~ ~~~]"},
                      Case{"ABraceThatIsNoPlaceholder", "{a} {", "[{á} { ~~]"},
                      Case{"EachLinePadded", "Close\nNext", "[Çĺöšé ~~\nÑéxţ ~~]"},
                      Case{"AnEmptyLineGetsNone", "Close\n\nNext", "[Çĺöšé ~~\n\nÑéxţ ~~]"},
                      Case{"LongPaddingBreaksIntoRuns", "Choose a technology now", "[Çĥööšé á ţéçĥñöĺöĝý ñöŵ ~~~~~ ~~~~~]"},
                      Case{"OtherLettersStay", "Straße zum Café", "[Ŝţŕáßé žûm Çáfé ~~~~~ ~]"},
                      Case{"ChineseStays", "提示", "[提示 ~]"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(PseudoTextLengthTest, EveryLineGrowsByAtLeastFortyPercent) {
    for (int n : {1, 2, 3, 4, 5, 9, 10, 11, 24, 25, 100}) {
        SCOPED_TRACE(n);
        int padding = PseudoText::PaddingFor(n);
        // Together the two checks pin the padding to 0.4 n rounded up: for 11 it must be 5, as 50
        // >= 44 and 40 < 44.
        EXPECT_GE(padding * 10, n * 4);
        EXPECT_LT((padding - 1) * 10, n * 4) << "no more than the next whole character";
    }
    EXPECT_EQ(PseudoText::PaddingFor(0), 0);
}

TEST(PseudoTextLengthTest, EveryLetterBecomesOneTheFontDraws) {
    std::string letters;
    for (char c = 'A'; c <= 'Z'; ++c) letters += c;
    for (char c = 'a'; c <= 'z'; ++c) letters += c;
    std::string lengthened = PseudoText::Lengthen(letters);
    // Accented letters take more than one byte, so the string is decoded before anything is
    // counted or indexed.
    auto points = engine::UnicodeLineBreaks::DecodeUtf8(lengthened);
    // The brackets, the 52 letters, a space and 21 tildes in runs of five.
    ASSERT_EQ(points.size(), 2u + 52u + 21u + 5u);
    int accented = 0;
    // Point 0 is the opening bracket, so the letters sit at 1 to 52.
    for (size_t i = 1; i <= 52; ++i) {
        SCOPED_TRACE(i);
        EXPECT_LE(points[i].value, 0x17Fu) << "Latin-1 and Latin Extended-A only";
        EXPECT_NE(points[i].value, 0xFFFDu);
        if (points[i].value >= 0x80) ++accented;
    }
    EXPECT_GE(accented, 38) << "most letters show that the text went through the pseudo-language";
}

}  // namespace
