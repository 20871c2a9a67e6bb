/*
 * Applies technologies through CheckTech on a live board scene and compares the skill bar, caps,
 * levels, weights, cells and waiting queue with what should follow. Prepare loads the scene and
 * Reset puts the watched values back to a known start; a test then places blocks, queues new ones
 * and applies a technology. Some effects are checked at once, while combines are checked after
 * Settle and Transfer have let blocks move and yields arrive. A table covers the direct changes, a
 * parameterised test the raised levels, and single tests the combines, beasts, reach, victory and
 * short lists. Rules that depend on the chosen technologies need the number in unlockTechs before
 * CheckTech runs.
 */
#include "game/progression/TechEffects.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "support/CaseName.h"
#include "tests/game/board/BoardSceneFixture.h"

namespace {

using board_test::BoardScene;
using game::Block;

// What a technology does to the lists and numbers outside the board. -1: none.
struct TechCase {
    int tech;
    // Expected at the end of the list, even when the skill is already there; whole vectors are
    // compared, so order counts.
    int addSkill;
    // Only the first copy is expected to go. The skill must occur in kStartSkills, because the
    // test erases what std::find returns and erasing end() is undefined.
    int removeSkill;
    bool refresh;     // the skill bar is redrawn
    game::BlockKind capKind;   // limits[capKind] = cap
    int cap;
    game::BlockKind lowsKind;  // lows[lowsKind] = low (raised levels and wars)
    int low;
};

constexpr int kNone = -1;
// A marker made from -1. Compare with it before turning a kind into an index, as the test does.
constexpr game::BlockKind kNoKind = game::ToBlockKind(kNone);
constexpr game::BlockKind C = game::BlockKind::Culture, F = game::BlockKind::Food, I = game::BlockKind::Industry,
                          W = game::BlockKind::War;
// The war level of new blocks goes up by one from the fixture's start value.
constexpr int kWarLowAfter = 2;

// Row 16 as an example: the start list 0, 1, 3, 5, 7, 8, 9, 5 gains a 7 at its end and loses its
// first 5, giving 0, 1, 3, 7, 8, 9, 5, 7. Row 33 looks empty because its reach is checked in the
// test body, and -3 stands for a number that changes nothing.
const TechCase kCases[] = {
    {0, kNone, kNone, false, kNoKind, 0, kNoKind, 0},
    {1, 1, kNone, true, kNoKind, 0, kNoKind, 0},
    {2, kNone, kNone, false, F, 3, kNoKind, 0},
    {3, kNone, kNone, false, C, 3, kNoKind, 0},
    {4, 2, kNone, true, kNoKind, 0, kNoKind, 0},
    {5, kNone, kNone, false, I, 3, kNoKind, 0},
    {6, 3, kNone, true, kNoKind, 0, kNoKind, 0},
    {7, 4, kNone, true, kNoKind, 0, kNoKind, 0},
    {8, 5, kNone, true, kNoKind, 0, kNoKind, 0},
    {9, kNone, kNone, false, C, 4, kNoKind, 0},
    {10, 6, kNone, true, kNoKind, 0, kNoKind, 0},
    {11, kNone, kNone, false, F, 4, kNoKind, 0},
    {12, kNone, kNone, false, I, 4, kNoKind, 0},
    {13, kNone, kNone, false, kNoKind, 0, C, 2},
    {14, kNone, 0, true, kNoKind, 0, F, 2},
    {15, kNone, kNone, false, kNoKind, 0, I, 2},
    {16, 7, 5, true, kNoKind, 0, kNoKind, 0},
    {17, 8, kNone, true, kNoKind, 0, kNoKind, 0},
    {18, 9, 1, true, kNoKind, 0, W, kWarLowAfter},
    {19, kNone, kNone, true, kNoKind, 0, kNoKind, 0},
    {20, kNone, kNone, false, C, 5, kNoKind, 0},
    {21, kNone, kNone, false, I, 5, kNoKind, 0},
    {22, kNone, kNone, false, F, 5, kNoKind, 0},
    {23, kNone, 8, true, kNoKind, 0, kNoKind, 0},
    {24, 10, 3, true, kNoKind, 0, kNoKind, 0},
    {25, kNone, 9, true, kNoKind, 0, kNoKind, 0},
    {26, 11, kNone, true, kNoKind, 0, kNoKind, 0},
    {27, kNone, kNone, false, kNoKind, 0, C, 3},
    {28, 12, kNone, true, kNoKind, 0, W, kWarLowAfter},
    {29, kNone, kNone, false, kNoKind, 0, I, 3},
    {30, 13, 7, true, kNoKind, 0, kNoKind, 0},
    {31, kNone, kNone, false, C, 6, kNoKind, 0},
    {32, 14, kNone, true, kNoKind, 0, kNoKind, 0},
    {33, kNone, kNone, false, kNoKind, 0, kNoKind, 0},
    {34, kNone, kNone, false, kNoKind, 0, F, 3},
    {35, kNone, kNone, false, kNoKind, 0, kNoKind, 0},
    {36, kNone, kNone, false, F, 6, kNoKind, 0},
    {37, 15, kNone, true, kNoKind, 0, kNoKind, 0},
    {38, kNone, kNone, false, I, 6, kNoKind, 0},
    {39, 16, kNone, true, kNoKind, 0, kNoKind, 0},
    {40, kNone, kNone, false, kNoKind, 0, C, 5},
    {41, kNone, kNone, false, kNoKind, 0, kNoKind, 0},
    {42, kNone, kNone, false, kNoKind, 0, kNoKind, 0},
    {-3, kNone, kNone, false, kNoKind, 0, kNoKind, 0},
};

class TechEffectsTest : public BoardScene {
protected:
    // A quiet battle scene with skill slots to watch and a known skill list in
    // which every retired skill is present, skill 5 twice.
    game::World& Prepare() {
        game::World& w = LoadQuiet();
        // The bar's own slots are replaced by kSlots test slots, so the number shown depends on
        // the skill list alone.
        bar().skills.clear();
        for (int i = 0; i < kSlots; ++i) {
            engine::Node* slot = bar().Add<engine::Node>("TestSlot" + std::to_string(i));
            bar().skills.push_back(slot);
        }
        // Must follow the loop above, since it also switches the new slots on.
        Reset();
        return w;
    }
    // Start values of caps, levels, weights, skills, slots and reach.
    void Reset() {
        game::World& w = *world;
        // These lists are indexed by kind number. The caps start at 2, below the smallest cap in
        // the table, so each cap row makes a visible change.
        w.datas->limits = {0, 2, 2, 2, 0, 0, 0, 0};
        w.datas->lows = {0, 1, 1, 1, 1, 1, 1, 1};
        // The weights add up to 13. Without the beast's 1, the remaining 4 + 5 + 3 give the 12
        // pool entries expected after beasts are banished.
        w.datas->gailv = {0, 4, 5, 3, 0, 1, 0, 0};
        bar().skillNumbers = kStartSkills;
        // With all slots shown beforehand, hidden ones afterwards prove that the bar was redrawn.
        for (engine::Node* slot : bar().skills) slot->SetActive(true);
        // Reach is held by the world and again by each cell, so both are put back. Blocks and
        // unlockTechs are not touched here.
        w.speed = 1;
        for (int y = 0; y < game::World::kSize; ++y)
            for (int x = 0; x < game::World::kSize; ++x) Cell(x, y).speed = 1;
    }
    game::ButtomUI& bar() { return *world->buttomUI; }
    int ShownSlots() const {
        int n = 0;
        for (engine::Node* s : world->buttomUI->skills) n += s->ActiveSelf();
        return n;
    }

    // More than the nine skills the longest expected list holds, so a redraw leaves some slots
    // hidden and differs from no redraw.
    static constexpr int kSlots = 20;
    // Holds the skills that the table retires: 0, 1, 3, 5, 7, 8 and 9. The second 5 shows that one
    // retirement takes one copy.
    const std::vector<int> kStartSkills{0, 1, 3, 5, 7, 8, 9, 5};
};

TEST_F(TechEffectsTest, EachTechnologyChangesSkillsCapsAndLevelsAsItsRowSays) {
    game::World& w = Prepare();
    for (const TechCase& c : kCases) {
        SCOPED_TRACE("technology " + std::to_string(c.tech));
        // One scene for all rows (the board stays empty): every value a row may touch starts afresh.
        Reset();
        std::vector<int> skills = kStartSkills;
        if (c.addSkill != kNone) skills.push_back(c.addSkill);
        if (c.removeSkill != kNone) skills.erase(std::find(skills.begin(), skills.end(), c.removeSkill));
        // Copied before CheckTech and changed only where the row says, so a stray change to
        // another entry fails too.
        std::vector<int> limits = w.datas->limits, lows = w.datas->lows, gailv = w.datas->gailv;
        if (c.capKind != kNoKind) limits[game::ToNumber(c.capKind)] = c.cap;
        if (c.lowsKind != kNoKind) lows[game::ToNumber(c.lowsKind)] = c.low;
        // The beast weight and the reach below have no column in the table; technologies 25 and 33
        // alone change them.
        if (c.tech == 25) gailv[game::ToNumber(game::BlockKind::Beast)] = 0;
        int speed = c.tech == 33 ? 2 : 1;

        w.datas->CheckTech(c.tech);

        EXPECT_EQ(bar().skillNumbers, skills);
        // Row 19 changes no skill but still redraws: 8 of the 20 slots stay shown. A row without a
        // redraw keeps all 20.
        EXPECT_EQ(ShownSlots(), c.refresh ? static_cast<int>(skills.size()) : kSlots);
        EXPECT_EQ(w.datas->limits, limits);
        EXPECT_EQ(w.datas->lows, lows);
        EXPECT_EQ(w.datas->gailv, gailv);
        EXPECT_EQ(w.speed, speed);
        EXPECT_TRUE(w.appearBlocks.empty()) << "no technology queues a block";
    }
}

TEST_F(TechEffectsTest, RetiringASkillTheBarDoesNotHoldChangesNothing) {
    game::World& w = Prepare();
    // Holds neither 0 nor 5, so both retirements miss, while the addition of 7 must still go
    // through.
    bar().skillNumbers = {2, 4};
    w.datas->CheckTech(14);  // retires skill 0
    w.datas->CheckTech(16);  // adds 7, retires 5
    EXPECT_EQ(bar().skillNumbers, (std::vector<int>{2, 4, 7}));
}

// In each row from is one below to, so a block at from + 1 already stands at the raised level.
struct RaiseCase {
    int tech;
    game::BlockKind kind;
    int from, to;
};

// GoogleTest finds this by argument-dependent lookup and prints the technology instead of the raw
// bytes of the struct.
void PrintTo(const RaiseCase& c, std::ostream* os) { *os << "technology " << c.tech; }

// WithParamInterface adds only the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the fixture's.
class TechEffectsRaise : public TechEffectsTest, public ::testing::WithParamInterface<RaiseCase> {};

TEST_P(TechEffectsRaise, RaisingALevelLiftsStandingAndWaitingBlocksAndNewDraws) {
    const RaiseCase& c = GetParam();
    game::World& w = Prepare();
    game::BlockKind other = c.kind == F ? C : F;
    // Alone each, so nothing combines: every level up to the raised one, one above,
    // and a block of another kind at the same level.
    Put({{0, 0, c.kind, 1}, {2, 0, c.kind, c.from}, {4, 0, c.kind, c.from + 1}, {0, 2, other, c.from}});
    // No frame runs before the check, so both new blocks are still waiting. For technology 40 the
    // first must go from 4 to 5 and the second stay at 5.
    w.NewBlock(4, 4, c.kind, c.from);
    w.NewBlock(game::World::kAnyCell, game::World::kAnyCell, c.kind, c.from + 1);

    w.datas->CheckTech(c.tech);

    EXPECT_EQ(w.datas->lows[game::ToNumber(c.kind)], c.to);
    EXPECT_EQ(Cell(0, 0).level, c.to);
    EXPECT_EQ(Cell(2, 0).level, c.to);
    // A fresh block's number equals its level, so a lifted block must get a new number as well as
    // a new level.
    EXPECT_EQ(Cell(2, 0).number, c.to) << "refreshed as a new block";
    EXPECT_TRUE(Cell(2, 0).animator.IsEnabled()) << "it plays its appear animation";
    EXPECT_EQ(Cell(4, 0).level, c.from + 1) << "higher levels are left alone";
    EXPECT_FALSE(Cell(4, 0).animator.IsEnabled());
    EXPECT_EQ(Cell(0, 2).level, c.from) << "other kinds are left alone";
    ASSERT_EQ(w.appearBlocks.size(), 2u);
    EXPECT_EQ(w.appearBlocks[0].level, c.to);
    EXPECT_EQ(w.appearBlocks[1].level, c.from + 1);
}

INSTANTIATE_TEST_SUITE_P(Technologies, TechEffectsRaise,
                         ::testing::Values(RaiseCase{13, C, 1, 2}, RaiseCase{14, F, 1, 2}, RaiseCase{15, I, 1, 2},
                                           RaiseCase{27, C, 2, 3}, RaiseCase{29, I, 2, 3}, RaiseCase{34, F, 2, 3},
                                           RaiseCase{40, C, 4, 5}),
                         [](const ::testing::TestParamInfo<RaiseCase>& info) {
                             // Becomes part of the test name, so it must be unique and hold only
                             // letters, digits or underscores.
                             return "Technology" + std::to_string(info.param.tech);
                         });

TEST_F(TechEffectsTest, RaisedBlocksThatNowMatchCombineWhenTheyHaveAppeared) {
    game::World& w = Prepare();
    w.datas->limits = {0, 6, 6, 6, 0, 0, 0, 0};
    // Two level-2 culture blocks and a level-1 one in a row: a group only once raised.
    Put({{0, 0, C, 2}, {1, 0, C, 1}, {2, 0, C, 2}});
    // Levels 2, 1, 2 form no group, so nothing may have combined before the technology.
    ASSERT_EQ(Kinds(C), 3);
    w.datas->CheckTech(13);
    Settle();
    Transfer();
    EXPECT_EQ(Kinds(C), 1);
    EXPECT_EQ(w.culture, 6) << "three level-2 blocks yield 6";
}

TEST_F(TechEffectsTest, ABlockInTheMiddleOfItsCombineKeepsTheGroupsYield) {
    game::World& w = Prepare();
    const int foodBefore = w.food;
    w.datas->limits = {0, 6, 6, 6, 0, 0, 0, 0};
    Put({{0, 0, F, 1}, {1, 0, F, 1}});
    w.NewBlock(2, 0, F, 1);
    // Let the third one appear and start the combine, then raise food while the others slide in.
    for (int i = 0; i < 200 && w.combiningBlocks.empty(); ++i) fx->Frame();
    // The loop gives up after 200 frames; this stops the test before front() is called on an empty
    // list.
    ASSERT_FALSE(w.combiningBlocks.empty());
    Block* origin = w.combiningBlocks.front();
    ASSERT_EQ(origin->number, 3);
    // Refreshing the origin as a new level-2 block would set its number to 2 and lose one of the
    // three food.
    w.datas->CheckTech(14);
    EXPECT_EQ(origin->number, 3);
    Settle();
    Transfer();
    EXPECT_EQ(w.food, foodBefore + 3) << "the group's three food arrive";
    EXPECT_EQ(origin->level, 2);
}

TEST_F(TechEffectsTest, FoodFromTwoLandsCombinesOnTheSpotWithTheLandRuleLifted) {
    game::World& w = Prepare();
    const int foodBefore = w.food;
    w.datas->limits = {0, 6, 6, 6, 0, 0, 0, 0};
    WidenBoard();
    // (4, 0) lies in land 1, (5, 0) and (6, 0) in land 2.
    Put({{4, 0, F, 2}, {5, 0, F, 2}, {6, 0, F, 2}});
    ASSERT_EQ(Cell(4, 0).land, 1);
    ASSERT_EQ(Cell(5, 0).land, 2);
    ASSERT_EQ(Kinds(F), 3) << "no group across lands yet";
    // The land rule is looked up among the chosen technologies, so the number has to be listed
    // before CheckTech looks for groups.
    w.datas->unlockTechs.push_back(23);
    w.datas->CheckTech(23);
    EXPECT_EQ(w.combiningBlocks.size(), 1u) << "the combine starts at once, without a move";
    Settle();
    Transfer();
    EXPECT_EQ(Kinds(F), 1);
    EXPECT_EQ(w.food, foodBefore + 6);
}

TEST_F(TechEffectsTest, CultureFromTwoLandsCombinesWithItsTechnology) {
    game::World& w = Prepare();
    w.datas->limits = {0, 6, 6, 6, 0, 0, 0, 0};
    WidenBoard();
    Put({{4, 1, C, 1}, {5, 1, C, 1}, {5, 2, C, 1}});
    ASSERT_EQ(Kinds(C), 3);
    // Called without 35 in unlockTechs first: the same call combines nothing now and succeeds once
    // the number is listed.
    w.datas->CheckTech(35);
    EXPECT_TRUE(w.combiningBlocks.empty()) << "the rule is looked up in the chosen technologies";
    w.datas->unlockTechs.push_back(35);
    w.datas->CheckTech(35);
    Settle();
    Transfer();
    EXPECT_EQ(Kinds(C), 1);
    EXPECT_EQ(w.culture, 3);
}

TEST_F(TechEffectsTest, BanishingBeastsClearsTheBoardThePoolAndTheQueue) {
    game::World& w = Prepare();
    Put({{0, 0, game::BlockKind::Beast, 1}, {3, 3, game::BlockKind::Beast, 1}, {1, 1, F, 1}});
    w.NewBlock(game::World::kAnyCell, game::World::kAnyCell, game::BlockKind::Beast, 1);
    w.NewBlock(game::World::kAnyCell, game::World::kAnyCell, F, 1);
    int kills = w.datas->monsterKill;

    w.datas->CheckTech(25);

    // Two beasts stand on the board and one waits in the queue; only the standing ones count as
    // kills.
    EXPECT_EQ(w.datas->monsterKill, kills + 2);
    EXPECT_EQ(std::count(w.datas->pool.begin(), w.datas->pool.end(), game::ToNumber(game::BlockKind::Beast)), 0);
    EXPECT_EQ(w.datas->pool.size(), 12u) << "the pool is rebuilt at once from the other weights";
    EXPECT_EQ(w.datas->poolNumber, 0);
    ASSERT_EQ(w.appearBlocks.size(), 2u);
    // The waiting beast is turned into level-3 culture in its own place, so the queue keeps its
    // length and order.
    EXPECT_EQ(w.appearBlocks[0].kind, C);
    EXPECT_EQ(w.appearBlocks[0].level, 3);
    EXPECT_EQ(w.appearBlocks[1].kind, F) << "other waiting blocks stay as they are";
    Settle();
    EXPECT_EQ(Kinds(game::BlockKind::Beast), 0);
    EXPECT_EQ(Cell(1, 1).kind, F);
}

TEST_F(TechEffectsTest, ABeastCaughtInItsAppearAnimationComesBackAsCulture) {
    game::World& w = Prepare();
    w.NewBlock(2, 2, game::BlockKind::Beast, 1);
    for (int i = 0; i < 100 && Cell(2, 2).kind != game::BlockKind::Beast; ++i) fx->Frame();
    // The cell is already a beast but its appear animation still runs, which is the state this
    // test needs.
    ASSERT_TRUE(Cell(2, 2).animator.IsEnabled());
    w.datas->CheckTech(25);
    Settle();
    EXPECT_EQ(Kinds(game::BlockKind::Beast), 0);
    EXPECT_EQ(Cell(2, 2).kind, C);
    EXPECT_EQ(Cell(2, 2).level, 3);
}

TEST_F(TechEffectsTest, WideReachReachesEveryBlockButKeepsAGreaterOne) {
    game::World& w = Prepare();
    Put({{0, 0, F, 1}, {2, 2, C, 1}, {4, 4, I, 1}});
    // The larger value wins: a cell at 1 rises to 2, this one stays at 4.
    Cell(2, 2).speed = 4;  // given by a skill
    w.datas->CheckTech(33);
    EXPECT_EQ(w.speed, 2);
    EXPECT_EQ(Cell(0, 0).speed, 2);
    EXPECT_EQ(Cell(4, 4).speed, 2);
    EXPECT_EQ(Cell(1, 3).speed, 2) << "empty cells too";
    EXPECT_EQ(Cell(2, 2).speed, 4);
    w.NewBlock(1, 1, F, 1);
    Settle();
    EXPECT_EQ(Cell(1, 1).speed, 2) << "new blocks arrive with the wide reach";
}

TEST_F(TechEffectsTest, TheLastTechnologyShowsTheVictoryScreen) {
    game::World& w = Prepare();
    int shown = 0;
    w.showVictory = [&shown] { ++shown; };
    w.datas->CheckTech(40);
    EXPECT_EQ(shown, 0);
    w.datas->CheckTech(41);
    EXPECT_EQ(shown, 1);
    // With the callback empty, the next call only has to return normally; the counter is not
    // checked again.
    w.showVictory = nullptr;
    w.datas->CheckTech(41);  // no victory screen in the scene: only logged
}

TEST_F(TechEffectsTest, ShortLevelListsAreReportedNotOverrun) {
    game::World& w = Prepare();
    // Valid indices are now 0 to 1 here and 0 to 2 in lows, so all three technologies aim past the
    // end.
    w.datas->limits = {0, 2};
    w.datas->lows = {0, 1, 1};
    std::vector<std::string> lines;
    engine::Log::SetCapture([&lines](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    w.datas->CheckTech(5);   // industry cap: no entry 3
    w.datas->CheckTech(18);  // war level: no entry 6
    w.datas->CheckTech(15);  // industry level: no entry 3
    // The capture holds a reference to the local lines, so it is removed before that vector goes
    // out of scope.
    engine::Log::SetCapture(nullptr);
    EXPECT_EQ(w.datas->limits, (std::vector<int>{0, 2}));
    EXPECT_EQ(w.datas->lows, (std::vector<int>{0, 1, 1}));
    EXPECT_GE(lines.size(), 2u);
}

}  // namespace
