#include "engine/resources/LineBreaker.h"

#include <gtest/gtest.h>

#include <algorithm>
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

bool IsDigit(const std::string& s) { return s.size() == 1 && s[0] >= '0' && s[0] <= '9'; }
bool IsWide(const std::string& s) { return s.size() == 3; }  // the CJK characters of these texts

// At every width a line may have, no line begins with closing punctuation or
// a space or ends with opening punctuation, no number ends a line whose next
// begins with its unit, and no character is lost but the spaces at a line's end.
TEST_P(PunctuationAtLineEdges, HoldsAtEveryWidth) {
    const std::string text = GetParam().text;
    for (int width = 2; width <= CodePoints(text); ++width) {
        SCOPED_TRACE(width);
        std::vector<std::string> lines = LineBreaker::Wrap(text, width, CodePoints);
        for (size_t i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE(lines[i]);
            ASSERT_FALSE(lines[i].empty());
            if (i > 0) {
                EXPECT_FALSE(Contains(kClosing, FirstCodePoint(lines[i])));
            }
            EXPECT_NE(lines[i][0], ' ');
            if (i + 1 < lines.size()) {
                EXPECT_FALSE(Contains(kOpening, LastCodePoint(lines[i])));
                EXPECT_FALSE(IsDigit(LastCodePoint(lines[i])) && IsWide(FirstCodePoint(lines[i + 1])))
                    << "a number apart from its unit";
            }
        }
        auto printed = [](std::string s) {
            s.erase(std::remove_if(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\r' || c == '\n'; }),
                    s.end());
            return s;
        };
        EXPECT_EQ(printed(Joined(lines)), printed(text));
    }
}

// Texts of the game's tables whose lines used to begin with a comma or full stop.
INSTANTIATE_TEST_SUITE_P(
    GameTexts, PunctuationAtLineEdges,
    ::testing::Values(
        TextCase{"HuntingHero", "射杀周围5×5内的所有野兽，每只获得8粮食。"},
        TextCase{"CultureHero", "周围5×5内每有一块文化方块，就获得8文化，方块原样保留。"},
        TextCase{"IndustryGuide", "三块或更多相邻的同级工业方块会合成为高一级的方块，并产出工业。工业用来施放技能。"},
        TextCase{"Brackets", "获得（8）粮食「丰收」，然后『继续』。"},
        TextCase{"LevelTwo", "粮食方块最高可以合成到2级。"},
        TextCase{"BoardGrows", "船队发现了北方的两片大陆，棋盘扩展到10×10，20个新方块随之出现。"},
        TextCase{"NewLineAndSpace", "每次移动都会消耗粮食。\r\n 粮食少于零时，游戏结束。"}),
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
    EXPECT_EQ(LineBreaker::Wrap("a b\n\nc", 0, CodePoints), (std::vector<std::string>{"a b", "", "c"}));
    EXPECT_EQ(LineBreaker::Wrap("一二三四", 2, CodePoints), (std::vector<std::string>{"一二", "三四"}));
    EXPECT_EQ(LineBreaker::Wrap("", 5, CodePoints), (std::vector<std::string>{""}));
    // A carriage return before the line feed is part of the line end, not of
    // the line; the line after it does not begin with a space.
    EXPECT_EQ(LineBreaker::Wrap("appear,\r\n but", 0, CodePoints), (std::vector<std::string>{"appear,", "but"}));
    EXPECT_EQ(LineBreaker::Wrap("一二\r\n三四五", 2, CodePoints), (std::vector<std::string>{"一二", "三四", "五"}));
}

// The rules over the Unicode ones: no line holds a single CJK character when
// the line before can lend it one, a number stays with its unit and a size
// with its "×", and a line never begins with a space.
TEST(LineBreaker, KeepsWordsOfOneCharacterAndNumbersWithTheirUnits) {
    struct Case {
        const char* what;
        const char* text;
        int width;
        std::vector<std::string> lines;
    } cases[] = {
        {"last character of a caption", "移动：把方块拖到可及范围内的空格", 15, {"移动：把方块拖到可及范围内的", "空格"}},
        {"another caption", "交换：拖到另一个方块上，两块互换", 15, {"交换：拖到另一个方块上，两块", "互换"}},
        {"a lone character with its full stop", "保护好眼睛。", 5, {"保护好", "眼睛。"}},
        {"each paragraph on its own", "保护好眼睛。\n保护好眼睛。", 5, {"保护好", "眼睛。", "保护好", "眼睛。"}},
        {"a number with its unit", "粮食方块最高可以合成到2级。", 12, {"粮食方块最高可以合成到", "2级。"}},
        {"a year", "公元前10000年", 8, {"公元前", "10000年"}},
        {"a size with spaces", "the surrounding 5 × 5 area", 17, {"the surrounding", "5 × 5 area"}},
        {"a size without", "扩展到10×10，新方块", 6, {"扩展到", "10×10，", "新方块"}},
        {"a line before too short to lend", "一二\r\n三四五", 2, {"一二", "三四", "五"}},
        {"a wide enough line keeps its last character", "一二三四五", 5, {"一二三四五"}},
        {"English is left alone", "Look at the board", 11, {"Look at the", "board"}},
        {"spaces after a line end", "Era\n  时代", 0, {"Era", "时代"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ": " + c.text + " / " + std::to_string(c.width));
        EXPECT_EQ(LineBreaker::Wrap(c.text, c.width, CodePoints), c.lines);
    }
}

}  // namespace
