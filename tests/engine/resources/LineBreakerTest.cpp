/*
 * Checks line wrapping with a measure that counts one unit per code point, so widths are plain
 * character counts. One parameterised test wraps Chinese sentences at each width from 2 up to the
 * full length and checks rules about the line edges, whatever the exact breaks are. The remaining
 * tests compare exact lines for English text, for line ends and for a width of zero.
 */
#include "engine/resources/LineBreaker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::LineBreaker;

// One unit per code point: the widths at which a line may end are then easy to walk.
int CodePoints(const std::string& s) {
    int n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so "，", which takes
    // three bytes, counts as 1.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

std::string FirstCodePoint(const std::string& s) {
    size_t len = 1;
    while (len < s.size() && (static_cast<unsigned char>(s[len]) & 0xC0) == 0x80) ++len;
    return s.substr(0, len);
}

std::string LastCodePoint(const std::string& s) {
    size_t start = s.size();
    // The step back happens inside the condition, so the body stays empty. It stops on a lead byte
    // or at the start, and an empty string gives an empty result.
    while (start > 0 && (static_cast<unsigned char>(s[--start]) & 0xC0) == 0x80) {
    }
    return s.substr(start);
}

// Each entry must be a single code point, because it is compared with exactly one taken from a
// line's edge.
const std::vector<std::string> kClosing = {"，", "。", "、", "；", "：", "！", "？", "）", "」", "』", "…", ",", ".", ")"};
const std::vector<std::string> kOpening = {"（", "「", "『", "("};

bool Contains(const std::vector<std::string>& list, const std::string& s) {
    for (const std::string& x : list)
        if (x == s) return true;
    return false;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += l;
    return all;
}

struct TextCase {
    const char* name;
    const char* text;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.text; }

class PunctuationAtLineEdges : public ::testing::TestWithParam<TextCase> {};

// At every width a line may have, no line begins with closing punctuation or
// ends with opening punctuation, and no character is lost.
TEST_P(PunctuationAtLineEdges, HoldsAtEveryWidth) {
    const std::string text = GetParam().text;
    // Width 1 is left out because a character and the closing mark after it need two units. Line
    // widths are not checked: in "收」，" neither mark may begin a line, so at width 2 these three
    // units have to stay together.
    for (int width = 2; width <= CodePoints(text); ++width) {
        SCOPED_TRACE(width);
        std::vector<std::string> lines = LineBreaker::Wrap(text, width, CodePoints);
        for (size_t i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE(lines[i]);
            ASSERT_FALSE(lines[i].empty());
            // The first line's start and the last line's end belong to the text and are not
            // breaks, so they are exempt.
            if (i > 0) {
                EXPECT_FALSE(Contains(kClosing, FirstCodePoint(lines[i])));
            }
            if (i + 1 < lines.size()) {
                EXPECT_FALSE(Contains(kOpening, LastCodePoint(lines[i])));
            }
        }
        // This works because the texts contain no spaces; a space at a break would be dropped, as
        // the English cases show.
        EXPECT_EQ(Joined(lines), text);
    }
}

// Texts of the game's tables whose lines used to begin with a comma or full stop.
INSTANTIATE_TEST_SUITE_P(
    GameTexts, PunctuationAtLineEdges,
    ::testing::Values(
        TextCase{"HuntingHero", "射杀周围5×5内的所有野兽，每只获得8粮食。"},
        TextCase{"CultureHero", "周围5×5内每有一块文化方块，就获得8文化，方块原样保留。"},
        TextCase{"IndustryGuide", "三块或更多相邻的同级工业方块会合成为高一级的方块，并产出工业。工业用来施放技能。"},
        TextCase{"Brackets", "获得（8）粮食「丰收」，然后『继续』。"}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

// "Look at the" is 11 units and just fits 11. "a one-turn" would be 10, so at width 9 the line
// ends after the hyphen, which stays with it. "Unbreakable" has no place to break and comes back
// whole, wider than the 4 asked for.
TEST(LineBreaker, EnglishBreaksAtSpacesAndAfterHyphensOnly) {
    struct Case {
        const char* text;
        int width;
        std::vector<std::string> lines;
    } cases[] = {
        {"Look at the board", 11, {"Look at the", "board"}},
        {"Look at the board", 4, {"Look", "at", "the", "board"}},
        {"a one-turn look-ahead", 9, {"a one-", "turn", "look-", "ahead"}},
        {"Harvest, then rest.", 8, {"Harvest,", "then", "rest."}},
        {"Unbreakable", 4, {"Unbreakable"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + std::to_string(c.width));
        EXPECT_EQ(LineBreaker::Wrap(c.text, c.width, CodePoints), c.lines);
    }
}

TEST(LineBreaker, NewLinesAlwaysBreakAndNoWidthMeansOnlyThere) {
    EXPECT_EQ(LineBreaker::Wrap("Era\n时代", 0, CodePoints), (std::vector<std::string>{"Era", "时代"}));
    // Two line feeds in a row leave an empty line between them, and an empty text is still one
    // empty line.
    EXPECT_EQ(LineBreaker::Wrap("a b\n\nc", 0, CodePoints), (std::vector<std::string>{"a b", "", "c"}));
    EXPECT_EQ(LineBreaker::Wrap("一二三四", 2, CodePoints), (std::vector<std::string>{"一二", "三四"}));
    EXPECT_EQ(LineBreaker::Wrap("", 5, CodePoints), (std::vector<std::string>{""}));
    // A carriage return before the line feed is part of the line end, not of the line.
    EXPECT_EQ(LineBreaker::Wrap("appear,\r\n but", 0, CodePoints), (std::vector<std::string>{"appear,", " but"}));
    // The carriage return must not be measured: 一二 fills the width of 2 exactly and would count as
    // 3 with it.
    EXPECT_EQ(LineBreaker::Wrap("一二\r\n三四五", 2, CodePoints), (std::vector<std::string>{"一二", "三四", "五"}));
}

}  // namespace
