/*
 * Checks the grouping, land, reach and level rules of BoardRules on small hand-written boards.
 * Text tokens are parsed into faces, and the fill reads them through a callback taking x and y, so
 * no game state is needed. The parameterised suite compares the cells found as text and in order,
 * which fixes the visiting order as well as the membership. The plain tests after it cover a full
 * board, the unlocked technologies, distances and the cap on combining.
 */
#include "game/core/BoardRules.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using game::BoardRules;
using Cell = BoardRules::Cell;
using Face = BoardRules::Face;
using LandRule = BoardRules::LandRule;

// A literal board: one string per row y, one token per column x, separated by
// spaces. A token is "." for an empty cell, or a kind letter, a level and a
// land: "F12" is food of level 1 on land 2. Kind letters: C culture, F food,
// I industry, W wonder, B beast, X war, N bomb.
struct Board {
    // Outer index y, inner index x, so the literal reads as it is drawn. Callers give x first, and
    // At turns the pair round.
    std::vector<std::vector<Face>> rows;

    explicit Board(const std::vector<std::string>& lines) {
        for (const std::string& line : lines) {
            std::istringstream in(line);
            std::vector<Face> row;
            // Extraction skips runs of spaces, so padding that lines up the columns is harmless:
            // "C11 .   ." still gives three tokens.
            for (std::string token; in >> token;) row.push_back(Parse(token));
            rows.push_back(row);
        }
    }
    // Reads fixed positions, so a token other than "." needs three characters, and level and land
    // are single digits.
    static Face Parse(const std::string& t) {
        if (t == ".") return {};
        // A letter's position is its kind number: 'F' is found at 2 and becomes ToBlockKind(2).
        // The order here must therefore follow the numbering of BlockKind, with "." holding place
        // 0.
        const std::string letters = ".CFIWBXN";
        Face f;
        f.kind = game::ToBlockKind(static_cast<int>(letters.find(t[0])));
        f.level = t[1] - '0';
        f.land = t[2] - '0';
        return f;
    }
    // The width comes from the first row alone, so the rows of a literal must be equally long. No
    // rows gives 0 x 0.
    BoardRules::Region Region() const {
        return {rows.empty() ? 0 : static_cast<int>(rows[0].size()), static_cast<int>(rows.size())};
    }
    // The checked at() makes a read beyond the literal board throw instead of returning a stray
    // face.
    Face At(int x, int y) const { return rows.at(y).at(x); }
};

// The region is passed apart from the board, so a case can confine the fill to less than the cells
// that exist.
std::vector<Cell> GroupOf(const Board& board, Cell origin, LandRule rule, BoardRules::Region region) {
    return BoardRules::Group(origin.x, origin.y, region, rule, [&](int x, int y) { return board.At(x, y); });
}

// Keeps the order it is given, so comparing two of these strings compares order too. A mismatch
// prints as readable cells, such as "(0,0)(1,0)".
std::string Show(const std::vector<Cell>& cells) {
    std::string s;
    for (const Cell& c : cells) s += "(" + std::to_string(c.x) + "," + std::to_string(c.y) + ")";
    return s;
}

// The first flag is for food, the second for culture.
constexpr LandRule kNoTech{};
constexpr LandRule kFoodTech{true, false};
constexpr LandRule kCultureTech{false, true};

// Cases fill these fields by position. The region comes last with a default because only the
// border case gives one.
struct GroupCase {
    const char* name;
    std::vector<std::string> board;
    Cell origin;
    LandRule rule;
    std::vector<Cell> expected;  // in the order the fill finds them, origin first
    BoardRules::Region region{};  // the whole literal board when left at 0 x 0
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of a dump
// of its bytes.
void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.name; }

class BoardRulesGroupTest : public ::testing::TestWithParam<GroupCase> {};

TEST_P(BoardRulesGroupTest, GathersTheOriginsGroup) {
    const GroupCase& c = GetParam();
    Board board(c.board);
    // Only the width is tested, so a case's own region must have a width above zero to take
    // effect.
    BoardRules::Region region = c.region.wide ? c.region : board.Region();
    EXPECT_EQ(Show(GroupOf(board, c.origin, c.rule, region)), Show(c.expected));
}

// In the border case the region {2, 1} cuts a row of four alike food blocks to two columns: (2,0)
// and (3,0) match in kind, level and land, yet stay out. In the breadth-first case (1,3) comes
// last because it is reached through (1,2), after all four neighbours of the origin.
INSTANTIATE_TEST_SUITE_P(
    LiteralBoards, BoardRulesGroupTest,
    ::testing::Values(
        GroupCase{"three in a row", {"F11 F11 F11"}, {0, 0}, kNoTech, {{0, 0}, {1, 0}, {2, 0}}},
        GroupCase{"two alike stay two", {"I11 I11 ."}, {1, 0}, kNoTech, {{1, 0}, {0, 0}}},
        GroupCase{"an L shape", {"C11 .   .", "C11 .   .", "C11 C11 ."}, {0, 0}, kNoTech,
                  {{0, 0}, {0, 1}, {0, 2}, {1, 2}}},
        GroupCase{"a T shape", {"I21 I21 I21", ".   I21 .  "}, {1, 0}, kNoTech, {{1, 0}, {0, 0}, {2, 0}, {1, 1}}},
        // Left, right, below (y + 1), above (y - 1); then the members' neighbours in the order found.
        GroupCase{"breadth first in neighbour order",
                  {".   F11 .  ", "F11 F11 F11", ".   F11 .  ", ".   F11 .  "},
                  {1, 1},
                  kNoTech,
                  {{1, 1}, {0, 1}, {2, 1}, {1, 2}, {1, 0}, {1, 3}}},
        GroupCase{"diagonals never join", {"F11 .  ", ".   F11", "F11 .  "}, {1, 1}, kNoTech, {{1, 1}}},
        GroupCase{"another level does not join", {"F11 F21 F11"}, {0, 0}, kNoTech, {{0, 0}}},
        GroupCase{"another kind does not join", {"F11 C11 I11"}, {1, 0}, kNoTech, {{1, 0}}},
        GroupCase{"food of another land waits for its technology", {"F11 F12 F11"}, {0, 0}, kNoTech, {{0, 0}}},
        GroupCase{"food across lands with technology 23", {"F11 F12 F13"}, {0, 0}, kFoodTech,
                  {{0, 0}, {1, 0}, {2, 0}}},
        GroupCase{"technology 35 does not lift the food rule", {"F11 F12 F11"}, {0, 0}, kCultureTech, {{0, 0}}},
        GroupCase{"culture of another land waits for its technology", {"C31 C32"}, {0, 0}, kNoTech, {{0, 0}}},
        GroupCase{"culture across lands with technology 35", {"C31 C32 C34"}, {2, 0}, kCultureTech,
                  {{2, 0}, {1, 0}, {0, 0}}},
        GroupCase{"technology 23 does not lift the culture rule", {"C31 C32"}, {0, 0}, kFoodTech, {{0, 0}}},
        GroupCase{"industry never looks at the land", {"I11 I12 I13 I14"}, {0, 0}, kNoTech,
                  {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        GroupCase{"the border of the region is a wall", {"F11 F11 F11 F11"}, {0, 0}, kNoTech, {{0, 0}, {1, 0}},
                  {2, 1}},
        GroupCase{"a wonder is alone", {"W11 W11 W11"}, {1, 0}, kNoTech, {{1, 0}}},
        GroupCase{"a beast is alone", {"B11 B11 B11"}, {1, 0}, kNoTech, {{1, 0}}},
        GroupCase{"a war is alone", {"X11 X11 X11"}, {1, 0}, kNoTech, {{1, 0}}},
        GroupCase{"a bomb site is alone", {"N01 N01 N01"}, {1, 0}, kNoTech, {{1, 0}}},
        GroupCase{"an empty cell is alone", {". . ."}, {1, 0}, kNoTech, {{1, 0}}}),
    [](const ::testing::TestParamInfo<GroupCase>& info) {
        std::string name = info.param.name;
        // GoogleTest allows only letters, digits and underscores in these names, so "three in a
        // row" becomes "three_in_a_row". The cast is needed because isalnum is undefined for
        // negative char values.
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(BoardRulesTest, AFullBoardIsOneGroupWithEveryCellOnce) {
    // The same ten-token row is repeated kSize times. Its lands run from 1 to 4, which must not
    // split a group of industry.
    Board board(std::vector<std::string>(BoardRules::kSize, "I51 I52 I53 I54 I51 I52 I53 I54 I51 I52"));
    std::vector<Cell> group = GroupOf(board, {9, 9}, kNoTech, board.Region());
    // A hundred cells with no repeat, as checked below, can only be the whole board. The assertion
    // stops the test early when the count is already wrong.
    ASSERT_EQ(group.size(), 100u);
    bool seen[BoardRules::kSize][BoardRules::kSize] = {};
    for (const Cell& c : group) {
        EXPECT_FALSE(seen[c.x][c.y]) << "(" << c.x << "," << c.y << ") twice";
        seen[c.x][c.y] = true;
    }
}

// The second case lists the numbers on either side of 23 and 35, the technologies named in the
// group cases, so a match that is off by one would show. The last case puts other numbers around
// the two that count and names culture first, since neither order nor company may matter.
TEST(BoardRulesTest, LandRuleFollowsTheUnlockedTechnologies) {
    struct Case {
        std::vector<int> techs;
        bool food, culture;
    } cases[] = {{{}, false, false},
                 {{1, 22, 24, 34, 36}, false, false},
                 {{BoardRules::kFoodAcrossLandsTech}, true, false},
                 {{7, BoardRules::kCultureAcrossLandsTech}, false, true},
                 {{BoardRules::kCultureAcrossLandsTech, 2, BoardRules::kFoodAcrossLandsTech}, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.techs));
        LandRule rule = LandRule::From(c.techs);
        EXPECT_EQ(rule.foodAnyLand, c.food);
        EXPECT_EQ(rule.cultureAnyLand, c.culture);
    }
}

// The distance is the column difference plus the row difference, and the limit itself is still in
// reach: (4,4) to (0,0) is 4 + 4 = 8, refused at 7 and allowed at 8. A cell reaches itself even
// with reach 0.
TEST(BoardRulesTest, ReachCountsStepsAlongRowsAndColumns) {
    struct Case {
        int fromX, fromY, toX, toY, reach;
        bool inReach;
    } cases[] = {
        {2, 2, 3, 2, 1, true},   {2, 2, 2, 1, 1, true},  {2, 2, 3, 3, 1, false},  // a diagonal is two steps
        {2, 2, 3, 3, 2, true},   {2, 2, 4, 2, 1, false}, {0, 0, 4, 0, 4, true},
        {4, 4, 0, 0, 7, false},  {4, 4, 0, 0, 8, true},  {0, 9, 9, 0, 100, true},  // the airlift: anywhere
        {3, 3, 3, 3, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("(" + std::to_string(c.fromX) + "," + std::to_string(c.fromY) + ") to (" +
                     std::to_string(c.toX) + "," + std::to_string(c.toY) + ") reach " + std::to_string(c.reach));
        EXPECT_EQ(BoardRules::InReach(c.fromX, c.fromY, c.toX, c.toY, c.reach), c.inReach);
        // Reach must not depend on direction, so each pair is asked again with its ends exchanged.
        EXPECT_EQ(BoardRules::InReach(c.toX, c.toY, c.fromX, c.fromY, c.reach), c.inReach) << "either way";
    }
}

// A table entry is one more than the highest level: 4 for culture gives cap 3. Below the cap a
// combine adds one, otherwise the level stays. Kinds 8 and -1 fall outside the eight entries, so
// their current level serves as the cap.
TEST(BoardRulesTest, ACombineRaisesTheLevelUpToTheCap) {
    using enum game::BlockKind;
    const std::vector<int> limits = {0, 4, 6, 2, 0, 0, 0, 0};  // culture to 3, food to 5, industry to 1
    struct Case {
        game::BlockKind kind;
        int level, cap, combined;
    } cases[] = {
        {Culture, 1, 3, 2}, {Culture, 2, 3, 3}, {Culture, 3, 3, 3},  // at the cap the level stays
        {Food, 4, 5, 5},    {Food, 5, 5, 5},    {Industry, 1, 1, 1},
        {Industry, 2, 1, 2},  // above the cap (a lowered table): no rise, no fall
        // A kind the table does not know keeps its level.
        {game::ToBlockKind(8), 2, 2, 2}, {game::ToBlockKind(-1), 2, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.kind << " level " << c.level);
        EXPECT_EQ(BoardRules::LevelCap(limits, c.kind, c.level), c.cap);
        EXPECT_EQ(BoardRules::CombinedLevel(limits, c.kind, c.level), c.combined);
    }
    // An empty table acts like an unknown kind: the level passed in, here 4, comes back as the
    // cap.
    EXPECT_EQ(BoardRules::LevelCap({}, Culture, 4), 4) << "no table yet";
}

}  // namespace
