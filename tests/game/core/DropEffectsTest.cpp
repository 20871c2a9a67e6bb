/*
 * Checks what a single drop does, be it a moved block, a skill or a hero, on boards written as
 * text. The shared test body parses a board, adds fixed stocks, runs the drop and compares whether
 * it acted, which cells it marked, what it yielded and whether the result is certain. Marked cells
 * are sorted before comparing, so their order is free. The plain tests at the end look closer at
 * the resulting board, hero-mode numbers, the land rule and waiting blocks.
 */
#include "game/core/DropEffects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using game::BlockKind;
using game::DropEffects;
using Cell = game::BoardRules::Cell;

// A literal board: one string per row y (the first is row 0, the bottom),
// one token per column x. A token is "." for an empty cell, or a kind letter,
// a level and a land, then optionally ":" and the number (else the level):
// "F12" is food of level 1 on land 2, "X11:4" a war with 4 turns left. Kind
// letters: C culture, F food, I industry, W wonder, B beast, X war, N bomb.
DropEffects::Board Parse(const std::vector<std::string>& lines) {
    DropEffects::Board b;
    b.high = static_cast<int>(lines.size());
    b.wide = 0;
    // An entry of 6 is one above the highest level, so culture, food and industry can rise to 5.
    b.limits = {0, 6, 6, 6, 0, 0, 0, 0};
    b.lows = {0, 1, 1, 1, 0, 0, 0, 0};
    for (int y = 0; y < b.high; ++y) {
        std::istringstream in(lines[y]);
        int x = 0;
        for (std::string t; in >> t; ++x) {
            // Cells are indexed column first, while the text is read row by row.
            DropEffects::Square& s = b.cells[x][y];
            // The loop header still advances x, so an empty token keeps its column and leaves the
            // default square there.
            if (t == ".") continue;
            const std::string letters = ".CFIWBXN";
            s.kind = game::ToBlockKind(static_cast<int>(letters.find(t[0])));
            s.level = t[1] - '0';
            s.land = t[2] - '0';
            // "X11:4" has five characters with ':' at index 3, so the text from index 4 on is the
            // number, which may have several digits. A plain "F12" takes its level, 1.
            s.number = t.size() > 4 && t[3] == ':' ? std::stoi(t.substr(4)) : s.level;
            // A wonder stays movable here. Only these three kinds are locked.
            s.canMove = s.kind != BlockKind::Beast && s.kind != BlockKind::War && s.kind != BlockKind::Bomb;
        }
        // The longest row sets the width, and shorter rows are filled up with default squares.
        b.wide = std::max(b.wide, x);
    }
    return b;
}

// Sorts its own copy by row and then by column, so (2,0) comes before (0,1). Expected strings must
// be written in that order.
std::string Show(std::vector<Cell> cells) {
    std::sort(cells.begin(), cells.end(), [](Cell a, Cell b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    std::string s;
    for (const Cell& c : cells) s += "(" + std::to_string(c.x) + "," + std::to_string(c.y) + ")";
    return s;
}

enum class Drop { Move, Skill, Hero };

// Filled by position. The certain flag stands last with a default, so only the cases that expect
// an unsure outcome spell it out.
struct DropCase {
    const char* name;
    std::vector<std::string> board;
    Drop drop;
    int number;  // the skill or hero
    Cell from;   // the moved block (moves only)
    Cell to;     // the drop cell
    bool acts;
    std::string marked;  // the marked cells, row by row
    DropEffects::Yield yield;
    bool certain = true;
};

// Lets GoogleTest print a failing case by its name.
std::ostream& operator<<(std::ostream& o, const DropCase& c) { return o << c.name; }

class DropEffectsCases : public ::testing::TestWithParam<DropCase> {};

TEST_P(DropEffectsCases, MarksTheCellsItChangesAndYieldsWhatFollows) {
    const DropCase& c = GetParam();
    DropEffects::Board board = Parse(c.board);
    // Stocks for the drops that depend on them: the granary case yields 40, as much again as the
    // food, and the merchant case yields 120, which stays below the 130 rock held.
    board.food = 40;
    board.rock = 130;
    board.culture = 30;
    board.nextTechNeed = 50;
    DropEffects::Outcome o;
    // A move reads from and to but ignores the number. Skills and heroes read the number and the
    // drop cell.
    switch (c.drop) {
        case Drop::Move: o = DropEffects::Move(board, c.from, c.to); break;
        case Drop::Skill: o = DropEffects::UseSkill(board, c.number, c.to); break;
        case Drop::Hero: o = DropEffects::PutHero(board, c.number, c.to); break;
    }
    EXPECT_EQ(o.acts, c.acts);
    EXPECT_EQ(Show(o.Marked()), c.marked);
    EXPECT_EQ(o.yield.food, c.yield.food);
    EXPECT_EQ(o.yield.industry, c.yield.industry);
    EXPECT_EQ(o.yield.culture, c.yield.culture);
    EXPECT_EQ(o.certain, c.certain);
}

using Y = DropEffects::Yield;
// This is a real cell, not a marker for "none". It can stand in the table only because skills and
// heroes never read from.
constexpr Cell kNoCell{0, 0};

// In ChainRisesTwice the moved block joins two of level 1 for 3 x 1 food and rises to level 2,
// then joins the two of level 2 on its left for 3 x 2 more. A refused drop has acts false and
// marks nothing, while a swap of alike blocks acts but still marks nothing, because the board
// looks the same afterwards. In RaisedBlockCombinesWithItsLevel the level 1 food first becomes
// level 2, so the three of them yield 3 x 2 = 6.
INSTANTIATE_TEST_SUITE_P(
    Drops, DropEffectsCases,
    ::testing::Values(
        DropCase{"MoveMakesThree", {"F11 F11 . F11 ."}, Drop::Move, 0, {3, 0}, {2, 0}, true,
                 "(0,0)(1,0)(2,0)(3,0)", Y{3, 0, 0}},
        DropCase{"SwapWithoutMatch", {"F11 C11 . . ."}, Drop::Move, 0, {0, 0}, {1, 0}, true, "(0,0)(1,0)", Y{}},
        DropCase{"DisplacedBlockCombinesWhereItLands",
                 {"I11 C11 I11 . .", "I11 . . . ."}, Drop::Move, 0, {1, 0}, {2, 0}, true,
                 "(0,0)(1,0)(2,0)(0,1)", Y{0, 3, 0}},
        DropCase{"ChainRisesTwice",
                 {"F21 F21 . F11 F11", ". . F11 . ."}, Drop::Move, 0, {2, 1}, {2, 0}, true,
                 "(0,0)(1,0)(2,0)(3,0)(4,0)(2,1)", Y{3 + 6, 0, 0}},
        DropCase{"OutOfReachIsRefused", {"F11 . . F11 ."}, Drop::Move, 0, {0, 0}, {3, 0}, false, "", Y{}},
        DropCase{"LockedTargetIsRefused", {"F11 B11 . . ."}, Drop::Move, 0, {0, 0}, {1, 0}, false, "", Y{}},
        DropCase{"SwapOfAlikeBlocksChangesNothing", {"C11 C11 . . ."}, Drop::Move, 0, {0, 0}, {1, 0}, true, "",
                 Y{}},
        DropCase{"FoodOfAnotherLandDoesNotJoin", {"F11 F11 . F12 F12"}, Drop::Move, 0, {3, 0}, {2, 0}, true,
                 "(2,0)(3,0)", Y{}},
        DropCase{"HuntFeedsTwo", {"B11 . . . ."}, Drop::Skill, 1, kNoCell, {0, 0}, true, "(0,0)", Y{2, 0, 0}},
        DropCase{"HuntOnFoodDoesNothing", {"F11 . . . ."}, Drop::Skill, 1, kNoCell, {0, 0}, false, "", Y{}},
        DropCase{"QuadrantHuntTakesEveryBeastOfIt", {"B11 . B11 . .", ". . . . B11"}, Drop::Skill, 9, kNoCell,
                 {1, 0}, true, "(0,0)(2,0)(4,1)", Y{6, 0, 0}},
        DropCase{"RaisedBlockCombinesWithItsLevel", {"F21 F21 F11 . ."}, Drop::Skill, 5, kNoCell, {2, 0}, true,
                 "(0,0)(1,0)(2,0)", Y{6, 0, 0}},
        DropCase{"PeaceEndsAShortWar", {"X11:4 . . . ."}, Drop::Skill, 6, kNoCell, {0, 0}, true, "(0,0)", Y{}},
        DropCase{"PeaceShortensALongWar", {"X11:9 . . . ."}, Drop::Skill, 6, kNoCell, {0, 0}, true, "(0,0)", Y{}},
        DropCase{"GatheringFoodPullsItsKindAround", {"F31 . F11 . .", ". F21 . . C11"}, Drop::Skill, 8, kNoCell,
                 {1, 0}, true, "(0,0)(1,0)(2,0)(1,1)", Y{2 + 3 + 1 + 2, 0, 0}},
        DropCase{"CultureRaisedToFourHasADrawnLand", {"C11 . . . ."}, Drop::Skill, 13, kNoCell, {0, 0}, true,
                 "(0,0)", Y{}, false},
        DropCase{"CartLengthensAReach", {"F11 . . . ."}, Drop::Skill, 3, kNoCell, {0, 0}, true, "(0,0)", Y{}},
        DropCase{"RocketPaysCultureAndLeavesTheCell", {". . . . ."}, Drop::Skill, 16, kNoCell, {0, 0}, true, "",
                 Y{0, 0, 50}},
        DropCase{"ArcherHuntsWithinTwo", {"B11 . . B11 .", ". . . . .", ". . . . .", ". . . B11 ."}, Drop::Hero, 0,
                 kNoCell, {0, 0}, true, "(0,0)", Y{8, 0, 0}},
        DropCase{"FeastEatsFoodWithABonus", {"F21 F11 . . ."}, Drop::Hero, 1, kNoCell, {0, 0}, true, "(0,0)(1,0)",
                 Y{2 + 7 + 1 + 7, 0, 0}},
        DropCase{"RaisedFoodCombinesAtTheCap", {"F11 F21 F31 . ."}, Drop::Hero, 2, kNoCell, {0, 0}, true,
                 "(0,0)(1,0)(2,0)", Y{10 + 15, 0, 0}, false},
        DropCase{"GranaryDoublesTheFoodStock", {". . . . ."}, Drop::Hero, 15, kNoCell, {2, 0}, true, "",
                 Y{40, 0, 0}},
        DropCase{"MerchantConvertsIndustryUpToItsMost", {". . . . ."}, Drop::Hero, 23, kNoCell, {2, 0}, true, "",
                 Y{120, 0, 0}},
        DropCase{"GeneralClearsBeastsWarsAndBombs", {"B11 X11 N11 F11 ."}, Drop::Hero, 20, kNoCell, {0, 0}, true,
                 "(0,0)(1,0)(2,0)", Y{}},
        DropCase{"PioneerFillsTheNearestRingsAndDrawsInTheLastOne",
                 {". F11 . . .", "F11 F11 . . .", ". . . . ."}, Drop::Hero, 11, kNoCell, {0, 0}, true,
                 "(0,0)(1,0)(2,0)(3,0)(0,1)(1,1)(2,1)(3,1)(0,2)(1,2)(2,2)(3,2)", Y{9, 0, 0}, false}),
    [](const ::testing::TestParamInfo<DropCase>& info) { return std::string(info.param.name); });

// The board after a move holds the risen origin at its new level and number, and the emptied cells.
TEST(DropEffectsTest, BoardAfterAMoveHoldsTheRisenOriginAndTheEmptiedCells) {
    DropEffects::Board board = Parse({"F11 F11 . F11 ."});
    DropEffects::Outcome o = DropEffects::Move(board, {3, 0}, {2, 0});
    const DropEffects::Square& origin = o.after.At(2, 0);
    EXPECT_EQ(origin.kind, BlockKind::Food);
    EXPECT_EQ(origin.level, 2);
    EXPECT_EQ(origin.number, 2);
    // The moved block's old cell, (3, 0), ends up empty just like the two absorbed ones.
    for (Cell c : {Cell{0, 0}, Cell{1, 0}, Cell{3, 0}}) {
        SCOPED_TRACE(Show({c}));
        EXPECT_EQ(o.after.At(c.x, c.y).kind, BlockKind::Empty);
    }
    // One combine raises one level here. A chain would count more than one of each.
    EXPECT_EQ(o.combines, 1);
    EXPECT_EQ(o.levelsGained, 1);
}

// The yield adds up the numbers of the blocks that join, 5 + 5 + 5 = 15, and the raised block
// takes the number of its new level, 9, the second entry of the list.
TEST(DropEffectsTest, HeroModeNumbersFollowTheRaisedLevel) {
    DropEffects::Board board = Parse({"F11 F11 . F11 ."});
    board.heroMode = true;
    // The board's own numbers by level, unlike the shipped ones, so that they are the ones read.
    board.hero.numbers = {5, 9, 12, 15, 21};
    // Different from the food list at every level, so reading the wrong one would change the
    // result.
    board.hero.cultureNumbers = {6, 8, 11, 14, 19};
    // Parse set each number to the level, 1, so the blocks must be given the hero-mode number of
    // level 1 by hand.
    for (int x : {0, 1, 3}) board.cells[x][0].number = 5;
    DropEffects::Outcome o = DropEffects::Move(board, {3, 0}, {2, 0});
    EXPECT_EQ(o.yield.food, 15);
    EXPECT_EQ(o.after.At(2, 0).number, 9);
    // The same board is moved on again, so the first Move must have left it unchanged and put its
    // result in after alone.
    board.heroMode = false;
    EXPECT_EQ(DropEffects::Move(board, {3, 0}, {2, 0}).after.At(2, 0).number, 2) << "a normal game shows the level";
}

TEST(DropEffectsTest, ATechnologyLetsFoodJoinAcrossLands) {
    DropEffects::Board board = Parse({"F11 F11 . F12 F12"});
    // The board is that of FoodOfAnotherLandDoesNotJoin, so this flag alone turns a yield of 0
    // into 3.
    board.landRule.foodAnyLand = true;
    DropEffects::Outcome o = DropEffects::Move(board, {3, 0}, {2, 0});
    // The food of land 2 moved in joins the food of land 1; the one left behind is not connected.
    EXPECT_EQ(o.yield.food, 3);
    EXPECT_EQ(Show(o.Marked()), "(0,0)(1,0)(2,0)(3,0)");
}

TEST(DropEffectsTest, AQueuedSkillBlockIsUnsureWhileOthersWait) {
    DropEffects::Board board = Parse({". F11 F11 . ."});
    // The drop cell is empty, and the new block completes a row with the two food blocks beside
    // it: three of level 1 yield 3.
    DropEffects::Outcome sure = DropEffects::UseSkill(board, 0, {0, 0});
    EXPECT_TRUE(sure.certain);
    EXPECT_EQ(sure.yield.food, 3);
    // Everything else stays the same, so one waiting block is enough to make the outcome unsure.
    // The yield is not compared in this state.
    board.waiting = 1;
    DropEffects::Outcome unsure = DropEffects::UseSkill(board, 0, {0, 0});
    EXPECT_FALSE(unsure.certain);
}

}  // namespace
