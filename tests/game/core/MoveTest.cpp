// A move's line is the only record of a decision: every kind must read back
// as the very move that wrote it, and a damaged line must say what is wrong
// without taking a move of its own.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game/core/Move.h"
#include "support/CaseName.h"

namespace {

using game::Move;
using game::ParseMove;

struct Written {
    const char* what;
    Move move;
    const char* line;
};

// GoogleTest finds this overload by the argument's type and prints the case's description instead
// of the raw bytes of the struct.
void PrintTo(const Written& w, std::ostream* os) { *os << w.what; }

// The descriptions contain spaces, which GoogleTest does not accept in the name of a parameterized
// test.
std::string NameOf(const char* what) { return testing_support::CaseName(what); }

class MoveTextRoundTrip : public ::testing::TestWithParam<Written> {};

// Comparing with the literal line fixes the spelling itself. A round trip alone would still pass
// if writer and parser changed a keyword together, and files written earlier would no longer read.
TEST_P(MoveTextRoundTrip, TheLineReadsBackAsTheMoveThatWroteIt) {
    const Written& w = GetParam();
    EXPECT_EQ(w.move.ToText(), w.line);
    game::ParsedMove back = ParseMove(w.line);
    ASSERT_TRUE(back.move) << back.error;
    EXPECT_TRUE(back.error.empty());
    EXPECT_EQ(*back.move, w.move);
    EXPECT_EQ(back.move->ToText(), w.line);
}

// A cell is written column first, then row, each from 0 to 9. The second number of a skill or hero
// line is no cell, so 17 is allowed in "skill 3 17 4 9" while the last two numbers must stay on
// the board.
INSTANTIATE_TEST_SUITE_P(
    Kinds, MoveTextRoundTrip,
    ::testing::Values(Written{"move into an empty cell", Move::Shift(0, 0, 0, 1), "move 0 0 0 1"},
                      Written{"swap across the board", Move::Swap(9, 9, 0, 0), "swap 9 9 0 0"},
                      Written{"skill from a later well", Move::Skill(3, 17, 4, 9), "skill 3 17 4 9"},
                      Written{"hero from the first slot", Move::Hero(0, 0, 9, 0), "hero 0 0 9 0"},
                      Written{"technology", Move::Technology(41), "tech 41"},
                      Written{"hero choice", Move::HeroChoice(12), "choose 12"},
                      Written{"era page", Move::EraPage(), "era"},
                      Written{"guide page", Move::GuidePage(), "guide"},
                      Written{"undo", Move::Undo(), "undo"}, Written{"redo", Move::Redo(), "redo"}),
    [](const ::testing::TestParamInfo<Written>& info) { return NameOf(info.param.what); });

// Leading and trailing blanks, tabs and runs of spaces all act as plain separators between the
// words.
TEST(MoveText, SpacingDoesNotChangeTheMove) {
    game::ParsedMove spaced = ParseMove("  swap\t3  4 3\t 5  ");
    ASSERT_TRUE(spaced.move) << spaced.error;
    EXPECT_EQ(*spaced.move, Move::Swap(3, 4, 3, 5));
}

TEST(MoveText, KindsThatShareFieldsStayApart) {
    // The same numbers under another keyword are another decision.
    EXPECT_NE(Move::Shift(1, 2, 1, 3), Move::Swap(1, 2, 1, 3));
    // Both carry the same four numbers, so the comparison has to include the kind.
    EXPECT_NE(Move::Skill(0, 5, 2, 2), Move::Hero(0, 5, 2, 2));
    EXPECT_NE(Move::Technology(4), Move::HeroChoice(4));
    // Pages, undo and redo carry no numbers at all, which leaves the kind as the one thing that
    // tells them apart.
    EXPECT_NE(Move::EraPage(), Move::GuidePage());
    EXPECT_NE(Move::Undo(), Move::Redo());
}

struct BadLine {
    const char* what;
    const char* line;
    const char* says;  // a piece the error must hold, so the player sees what to mend
};

void PrintTo(const BadLine& b, std::ostream* os) { *os << b.what; }

class MoveTextBadLine : public ::testing::TestWithParam<BadLine> {};

// The error is searched for a piece rather than compared whole, so its wording may change around
// that piece.
TEST_P(MoveTextBadLine, IsRefusedWithItsReason) {
    const BadLine& b = GetParam();
    game::ParsedMove parsed = ParseMove(b.line);
    EXPECT_FALSE(parsed.move);
    EXPECT_NE(parsed.error.find(b.says), std::string::npos) << parsed.error;
}

// Number ranges are inclusive: 9 is the last column or row and 9999 the last plain number, so 10
// and 10000 are the nearest refused values. The 23-digit number fits no 64-bit integer and must
// still be reported as out of range, not wrapped into a small valid one. "swap 4 4 4 4" has four
// valid numbers and fails only because both cells are the same. The label in a message depends on
// the kind: the fourth number is "the target row" for a swap but "the row" for a skill.
INSTANTIATE_TEST_SUITE_P(
    Lines, MoveTextBadLine,
    ::testing::Values(
        BadLine{"empty", "", "empty"}, BadLine{"only spaces", "   \t ", "empty"},
        BadLine{"unknown keyword", "jump 1 2 3 4", "unknown move \"jump\""},
        BadLine{"keyword in capitals", "SWAP 1 2 3 4", "unknown move"},
        BadLine{"too few numbers", "swap 1 2 3", "takes 4 numbers, the line has 3"},
        BadLine{"too many numbers", "tech 3 4", "takes 1 number, the line has 2"},
        BadLine{"a number after a page", "era 1", "takes 0 numbers"},
        BadLine{"column off the board", "move 10 0 0 0", "the first column must be a whole number from 0 to 9"},
        BadLine{"target row off the board", "swap 0 0 0 12", "the target row"},
        BadLine{"negative cell", "move -1 0 0 0", "not \"-1\""},
        BadLine{"signed number", "tech +3", "not \"+3\""},
        BadLine{"letters in a number", "skill 0 7a 1 1", "the number must be"},
        BadLine{"skill cell off the board", "skill 0 7 1 10", "the row must be a whole number from 0 to 9"},
        BadLine{"huge number", "tech 99999999999999999999999", "from 0 to 9999"},
        BadLine{"number just past the limit", "choose 10000", "from 0 to 9999"},
        BadLine{"drop on its own cell", "swap 4 4 4 4", "its own cell"}),
    [](const ::testing::TestParamInfo<BadLine>& info) { return NameOf(info.param.what); });

}  // namespace
