// A move list is a whole game: its header deals the board and its lines are
// the decisions. A list must read back as written, and a damaged file must
// name its first bad line, not play a game it does not hold.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game/core/MoveList.h"
#include "support/CaseName.h"

namespace {

using game::Move;
using game::MoveList;
using game::ParseMoveList;

// The list is checked in both directions: parsing the text must give an equal list, and writing
// that list again must give the same text, so nothing may be lost or reformatted on the way.
TEST(MoveList, AGameReadsBackAsWritten) {
    MoveList list;
    // This is 2^64 - 1, so a parser that went through a signed 64-bit number or a double could not
    // give it back. The bad files below hold the next number up, which must be refused.
    list.header.seed = 18446744073709551615ull;  // the largest seed there is
    // Only seed and difficulty are set here; the "mode hero" line expected below follows from
    // difficulty 4.
    list.header.difficulty = 4;
    list.moves = {Move::HeroChoice(3), Move::Swap(2, 1, 2, 2), Move::Hero(0, 3, 4, 4), Move::EraPage(),
                  Move::Technology(8), Move::Skill(1, 2, 0, 9), Move::GuidePage(), Move::Shift(0, 0, 1, 0)};
    const std::string text = list.ToText();
    // "choose" is the keyword of the first move, so the cut leaves just the four header lines.
    // Putting another kind of move first would need another keyword here.
    EXPECT_EQ(text.substr(0, text.find("choose")),
              "epochs moves 1\nseed 18446744073709551615\ndifficulty 4\nmode hero\n");
    game::ParsedMoveList back = ParseMoveList(text);
    ASSERT_TRUE(back.list) << back.error;
    EXPECT_EQ(*back.list, list);
    EXPECT_EQ(back.list->ToText(), text);
}

TEST(MoveList, CommentsBlankLinesAndWindowsLineEndsAreSkipped) {
    // The last line has no line end on purpose: "era" must still count as a move. The header's
    // order also differs from the one ToText writes.
    const std::string text =
        "# a game from a bug report\r\n"
        "epochs moves 1\r\n"
        "mode normal   # the header's lines in any order\r\n"
        "difficulty 2\r\n"
        "seed 7\r\n"
        "\r\n"
        "move 1 1 1 2 # the first move\r\n"
        "era";
    game::ParsedMoveList parsed = ParseMoveList(text);
    ASSERT_TRUE(parsed.list) << parsed.error;
    EXPECT_EQ(parsed.list->header.seed, 7u);
    EXPECT_EQ(parsed.list->header.difficulty, 2);
    EXPECT_FALSE(parsed.list->header.HeroMode());
    ASSERT_EQ(parsed.list->moves.size(), 2u);
    EXPECT_EQ(parsed.list->moves[0], Move::Shift(1, 1, 1, 2));
    EXPECT_EQ(parsed.list->moves[1], Move::EraPage());
}

TEST(MoveList, AGameWithoutMovesIsAGame) {
    // The file ends right after a complete header, which is enough for a list; compare the "no
    // mode at the end" case, where the header is still incomplete when the text stops.
    game::ParsedMoveList parsed = ParseMoveList("epochs moves 1\nseed 0\ndifficulty 3\nmode hero\n");
    ASSERT_TRUE(parsed.list) << parsed.error;
    EXPECT_TRUE(parsed.list->moves.empty());
    EXPECT_TRUE(parsed.list->header.HeroMode());
}

struct BadFile {
    const char* what;
    const char* text;
    // Lines count from 1, with blank lines and comments included. When the text ends too early,
    // the error names the line after the last line end: "# nothing\n\n" gives 3.
    int line;          // the line the error names
    const char* says;  // a piece of its reason
};

void PrintTo(const BadFile& b, std::ostream* os) { *os << b.what; }

class MoveListBadFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(MoveListBadFile, NamesTheFirstBadLine) {
    const BadFile& b = GetParam();
    game::ParsedMoveList parsed = ParseMoveList(b.text);
    EXPECT_FALSE(parsed.list);
    EXPECT_EQ(parsed.line, b.line) << parsed.error;
    // With a start position of 0, rfind can match only at the very beginning, so this checks that
    // the message opens with the same number that parsed.line holds.
    EXPECT_EQ(parsed.error.rfind("line " + std::to_string(b.line) + ": ", 0), 0u) << parsed.error;
    EXPECT_NE(parsed.error.find(b.says), std::string::npos) << parsed.error;
}

#define HEADER "epochs moves 1\nseed 5\ndifficulty 1\nmode normal\n"

INSTANTIATE_TEST_SUITE_P(
    Files, MoveListBadFile,
    ::testing::Values(
        BadFile{"empty file", "", 1, "begins with \"epochs moves 1\""},
        BadFile{"only comments", "# nothing\n\n", 3, "begins with"},
        BadFile{"another format", "{\"steps\": []}\n", 1, "begins with"},
        BadFile{"a later version", "epochs moves 2\nseed 1\n", 1, "begins with"},
        BadFile{"no seed", "epochs moves 1\ndifficulty 1\nmode normal\nera\n", 4, "lacks its seed"},
        BadFile{"no mode at the end", "epochs moves 1\nseed 1\ndifficulty 1\n", 4, "lacks its mode"},
        BadFile{"seed not a number", "epochs moves 1\nseed forty\n", 2, "the seed must be a whole number"},
        BadFile{"seed past 64 bits", "epochs moves 1\nseed 18446744073709551616\n", 2, "the seed must be"},
        BadFile{"difficulty 0", "epochs moves 1\ndifficulty 0\n", 2, "the difficulty must be 1"},
        BadFile{"difficulty 5", "epochs moves 1\ndifficulty 5\n", 2, "not \"5\""},
        BadFile{"unknown mode", "epochs moves 1\nmode easy\n", 2, "\"normal\" or \"hero\""},
        BadFile{"mode against difficulty", "epochs moves 1\nseed 1\nmode hero\ndifficulty 2\n", 3,
                "difficulty 2 is played in normal mode, not hero"},
        BadFile{"second seed", "epochs moves 1\nseed 1\nseed 2\n", 3, "a second seed"},
        BadFile{"header word without value", "epochs moves 1\nseed\n", 2, "takes one value"},
        BadFile{"header after a move", HEADER "era\nseed 4\n", 6, "belongs before the first move"},
        BadFile{"bad move among good ones", HEADER "move 0 0 0 1\n\n# a comment\nswap 0 0 0\nera\n", 8,
                "takes 4 numbers"},
        BadFile{"unknown move", HEADER "fly 1 1\n", 5, "unknown move \"fly\""},
        BadFile{"binary junk", "epochs moves 1\n\x01\x02\xff\n", 2, "lacks its seed"},
        BadFile{"binary junk among moves", HEADER "\x01\x02\xff\n", 5, "unknown move"}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return testing_support::CaseName(info.param.what); });

}  // namespace
