// The line-break rules against the Unicode Character Database's own
// conformance file, and the UTF-8 reading the game's texts go through.
#include "engine/resources/UnicodeLineBreaks.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace engine {
namespace {

using Break = UnicodeLineBreaks::Break;

// One rule is left out: an unassigned pictograph before an emoji modifier
// (the game's texts hold no emoji), which would need the general category of
// every code point beside its line-break class.
bool Skipped(const std::u32string& text) {
    // Comparing i + 1 with the size keeps an empty text out of the loop; size() - 1 would wrap
    // round to a huge number there.
    for (size_t i = 0; i + 1 < text.size(); ++i)
        if (UnicodeLineBreaks::ClassOf(text[i]) == LineBreakClass::ID && text[i] >= 0x1F000 &&
            UnicodeLineBreaks::ClassOf(text[i + 1]) == LineBreakClass::EM)
            return true;
    return false;
}

// Each line of the file is a row of hexadecimal code points with a mark before, between and after
// them: a division sign where a break may come, a multiplication sign where it may not. The test
// turns the row into a text and one expected answer per code point, then compares them with
// Analyse.
TEST(UnicodeLineBreaksTest, AgreesWithTheConformanceFile) {
#ifndef EPOCHS_UNICODE_LINEBREAKTEST
    GTEST_SKIP() << "no LineBreakTest.txt (package unicode-data) when the build was configured";
#else
    std::ifstream file(EPOCHS_UNICODE_LINEBREAKTEST);
    ASSERT_TRUE(file) << EPOCHS_UNICODE_LINEBREAKTEST;
    std::string line;
    int cases = 0, skipped = 0;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') continue;
        // The part after the # explains the case in words and would be taken for tokens. Without a
        // # find gives npos, and substr keeps the whole line.
        std::istringstream in(line.substr(0, line.find('#')));
        std::u32string text;
        std::vector<bool> expected;  // after each code point: a break opportunity
        std::string token;
        bool first = true;
        while (in >> token) {
            if (token == "\u00D7" || token == "\u00F7") {
                // The mark before the first code point belongs to no character and is dropped. A
                // row of multiplication sign, 0061, division sign gives the text "a" and the
                // single answer true.
                if (!first) expected.push_back(token == "\u00F7");
                first = false;
            } else {
                text.push_back(static_cast<char32_t>(std::stoul(token, nullptr, 16)));
            }
        }
        // One mark more than code points, less the first, leaves equal counts; the loop below
        // indexes both by the same i.
        ASSERT_EQ(text.size(), expected.size()) << line;
        if (Skipped(text)) {
            ++skipped;
            continue;
        }
        ++cases;
        std::vector<Break> got = UnicodeLineBreaks::Analyse(text);
        // The file tells only break from no break, so Allowed and Mandatory both count as a break
        // here.
        for (size_t i = 0; i < text.size(); ++i)
            ASSERT_EQ(got[i] != Break::None, expected[i]) << "after code point " << i << " of: " << line;
    }
    // A file that was read as empty, or in a changed format, would otherwise pass without
    // comparing anything.
    EXPECT_GT(cases, 7000);
    EXPECT_LE(skipped, 1);
#endif
}

struct Utf8Case {
    const char* name;
    std::string text;
    std::vector<Break> breaks;
};

void PrintTo(const Utf8Case& c, std::ostream* os) { *os << c.name; }

class UnicodeLineBreaksUtf8Test : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(UnicodeLineBreaksUtf8Test, GivesOneAnswerPerByte) {
    EXPECT_EQ(UnicodeLineBreaks::AnalyseUtf8(GetParam().text), GetParam().breaks);
}

constexpr Break N = Break::None, A = Break::Allowed, M = Break::Mandatory, I = Break::Inside;

// The answer for a character sits on its last byte, and the bytes before it are Inside: two
// ideographs of three bytes give I I A, I I M. The end of the text is Mandatory, but an empty text
// has no answers. In "a\r\nb" the pair breaks once, after the line feed. A stray byte counts as a
// character of its own and so gets N, not I. Its literal is joined from two strings because \xE5b
// would be read as one longer hexadecimal number.
INSTANTIATE_TEST_SUITE_P(
    Texts, UnicodeLineBreaksUtf8Test,
    ::testing::Values(
        Utf8Case{"Empty", "", {}},
        Utf8Case{"WordsBreakAfterTheirSpace", "ab c", {N, N, A, M}},
        Utf8Case{"IdeographsBreakBetweenEachOther", "\u516C\u5143", {I, I, A, I, I, M}},
        Utf8Case{"NoBreakBeforeAFullStop", "\u5E74\u3002", {I, I, N, I, I, M}},
        Utf8Case{"NumbersStayWhole", "-10.5%", {N, N, N, N, N, M}},
        Utf8Case{"ALineEndMustBreak", "a\r\nb", {N, N, M, M}},
        Utf8Case{"AnIllFormedByteIsOneCharacter", std::string("a\xE5") + "b", {N, N, M}},
        Utf8Case{"ACutCharacterIsOneByteAtATime", std::string("a\xE5\x85"), {N, N, M}}),
    [](const ::testing::TestParamInfo<Utf8Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
