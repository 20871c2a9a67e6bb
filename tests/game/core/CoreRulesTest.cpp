// The core's rules on small boards: a move's whole course from the drop to
// rest, and the moves the core refuses.
#include "game/core/CoreRules.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <memory>
#include <string>

namespace {

using game::BlockKind;
using game::CoreEvent;
using game::CoreRules;
using game::GameState;
using game::Move;
using enum game::BlockKind;

constexpr int kNeed = 5;          // culture for the first technology
constexpr int kFirstEraTurns = 3; // the first era is over after this many turns

// Small rules with round numbers, so that the cases can be worked out by hand. The normal and
// hero-mode start values share the same food, food cost and technology need.
std::shared_ptr<const game::CoreTables> Tables() {
    auto t = std::make_shared<game::CoreTables>();
    game::BattleStartValues& v = t->start;
    v.food = 10;
    v.foodCost = 1;
    v.speed = 1;
    v.hightLimit = v.wideLimit = 5;
    v.limits = {1, 4, 4, 4, 1, 1, 1, 1};  // resources rise to level 3
    v.lows = {0, 1, 1, 1, 1, 1, 1, 1};
    // A drawn industry block cannot join the food or culture the cases place, and checks such as
    // "not Food" hold wherever it lands.
    v.gailv = {0, 0, 0, 1, 0, 0, 0, 0};   // only industry is drawn
    v.nextTechNeed = kNeed;
    v.heroMode.food = 10;
    v.heroMode.foodCost = 1;
    v.heroMode.nextTechNeed = kNeed;
    // The later eras are long enough that only the first one can end in these short games.
    t->ageturns = {kFirstEraTurns, 100, 100, 100, 100, 100, 100};
    // Technologies 1-40 in era 0, the last one alone in the final era.
    for (int n = 0; n <= 41; ++n) t->techAges.push_back(n == 41 ? 6 : n == 0 ? -1 : 0);
    return t;
}

// A new game with its first blocks gone: an empty 5 x 5 board at rest.
GameState EmptyBoard(int difficulty = 1) {
    // The fixed seed makes each case start from the same random state on every run.
    GameState s = CoreRules::NewGame(7, difficulty, Tables());
    for (int x = 0; x < GameState::kSize; ++x)
        for (int y = 0; y < GameState::kSize; ++y) s.board.cells[x][y].kind = Empty;
    // Emptying the cells is not enough: the lists kept beside the board must be emptied as well,
    // or they would still refer to blocks that are gone.
    s.buildings.clear();
    s.wars.clear();
    s.freeCells.clear();
    // Only the wide x high part of the board is offered for new blocks, although the loop above
    // cleared the full kSize square.
    for (int y = 0; y < s.board.high; ++y)
        for (int x = 0; x < s.board.wide; ++x) s.freeCells.push_back(static_cast<uint8_t>(GameState::Index(x, y)));
    return s;
}

// Puts a block straight into the state without playing a turn. The cell must lie on the board. No
// other list than freeCells is updated.
void Place(GameState& s, int x, int y, BlockKind kind, int level, int land = 1) {
    game::DropEffects::Square& c = s.board.At(x, y);
    // Square takes the land before the level, the reverse of this function's arguments. The level
    // is given twice because it also serves as the block's number, and locked kinds are marked as
    // not movable.
    c = {kind, land, level, level, s.board.boardSpeed, !game::BoardRules::IsLocked(kind)};
    // Left in the list, the cell could be drawn for a new block, which would then land on this
    // one. Erasing by value does nothing when the cell is already taken, so placing twice is
    // harmless.
    std::erase(s.freeCells, static_cast<uint8_t>(GameState::Index(x, y)));
}

int Count(const game::CoreEvents& events, CoreEvent::Type type) {
    int n = 0;
    for (const CoreEvent& e : events) n += e.type == type;
    return n;
}

// setUp changes an empty board before the move, and check sees the states on both sides of it.
// Refused moves pass nullptr for check, because the shared test body judges them all alike.
struct Case {
    const char* name;
    std::function<void(GameState&)> setUp;
    Move move;
    bool accepted;
    std::function<void(const GameState& before, const CoreRules::Result& after)> check;
};

const Case kCases[] = {
    {"ThreeFoodCombineIntoOneOfTheNextLevel",
     [](GameState& s) {
         // Two food blocks, a gap, and a third block one step from the gap. Closing the row yields
         // 1 + 1 + 1 food and the turn costs 1, so the stock ends 2 higher.
         Place(s, 0, 0, Food, 1);
         Place(s, 1, 0, Food, 1);
         Place(s, 3, 0, Food, 1);
     },
     Move::Shift(3, 0, 2, 0), true,
     [](const GameState& before, const CoreRules::Result& r) {
         const GameState& s = r.state;
         EXPECT_EQ(s.board.At(2, 0).kind, Food);
         EXPECT_EQ(s.board.At(2, 0).level, 2);
         // The absorbed cells were freed (the new blocks may have taken them).
         EXPECT_NE(s.board.At(0, 0).kind, Food);
         EXPECT_NE(s.board.At(1, 0).kind, Food);
         EXPECT_EQ(s.stats.combineCount, before.stats.combineCount + 1);
         // Three food in, one eaten by the turn.
         EXPECT_EQ(s.board.food, before.board.food + 3 - 1);
         // The block on the drop cell is raised in place, so only the other two of the three count
         // as absorbed.
         EXPECT_EQ(Count(r.events, CoreEvent::Type::Absorbed), 2);
         // The turn's block and the combine's both appeared; nothing waits.
         EXPECT_TRUE(s.queue.empty());
         EXPECT_EQ(Count(r.events, CoreEvent::Type::Appeared), 2);
         EXPECT_TRUE(s.AtRest());
     }},
    {"FoodOfTwoLandsDoesNotCombine",
     [](GameState& s) {
         // The land 2 block in the middle separates two blocks of land 1 that do not touch each
         // other, so no two of the three may join.
         Place(s, 0, 0, Food, 1, 1);
         Place(s, 1, 0, Food, 1, 2);
         Place(s, 3, 0, Food, 1, 1);
     },
     Move::Shift(3, 0, 2, 0), true,
     [](const GameState& before, const CoreRules::Result& r) {
         EXPECT_EQ(r.state.stats.combineCount, before.stats.combineCount);
         EXPECT_EQ(r.state.board.At(2, 0).level, 1);
     }},
    {"TheDisplacedBlockOfASwapIsCheckedWhereItSlidBack",
     [](GameState& s) {
         // Culture dropped on (1, 1) sends the food there back to (2, 1), beside two food.
         Place(s, 1, 1, Food, 1);
         Place(s, 2, 1, Culture, 1);
         Place(s, 3, 1, Food, 1);
         Place(s, 3, 2, Food, 1);
     },
     Move::Swap(2, 1, 1, 1), true,
     [](const GameState&, const CoreRules::Result& r) {
         const GameState& s = r.state;
         EXPECT_EQ(s.board.At(1, 1).kind, Culture);
         EXPECT_EQ(s.board.At(2, 1).kind, Food);
         // The food now at (2, 1) touches (3, 1), which touches (3, 2). That makes three, combined
         // where the displaced block landed and not on the cell of the drop.
         EXPECT_EQ(s.board.At(2, 1).level, 2);
         EXPECT_NE(s.board.At(3, 1).kind, Food);
         EXPECT_NE(s.board.At(3, 2).kind, Food);
     }},
    {"TheTurnsBlockWaitsWithATicketAndLeavesWithIt",
     [](GameState& s) { Place(s, 0, 0, Culture, 1); },
     Move::Shift(0, 0, 0, 1), true,
     [](const GameState& before, const CoreRules::Result& r) {
         // Exactly one ticket must exist, or the loop below could not tell which one to follow.
         ASSERT_EQ(Count(r.events, CoreEvent::Type::Queued), 1);
         int ticket = 0;
         for (const CoreEvent& e : r.events)
             if (e.type == CoreEvent::Type::Queued) ticket = e.ticket;
         EXPECT_EQ(ticket, before.lastTicket + 1);
         bool appeared = false;
         // The ticket links the Queued event to the later appearance. Each Appeared event
         // overwrites the flag, so the last one decides.
         for (const CoreEvent& e : r.events)
             if (e.type == CoreEvent::Type::Appeared) appeared = e.ticket == ticket && e.kind == Industry;
         EXPECT_TRUE(appeared);
         EXPECT_TRUE(r.state.queue.empty());
         // The shift frees one cell and fills another, so the single cell lost is the new block's.
         EXPECT_EQ(r.state.freeCells.size(), before.freeCells.size() - 1);
     }},
    {"TheLastTurnOfAnEraBringsItsPage",
     [](GameState& s) {
         Place(s, 0, 0, Culture, 1);
         // Setting the counter to the era's length avoids playing the earlier turns: the next drag
         // is the one that ends the era.
         s.lastTurn = kFirstEraTurns;
     },
     Move::Shift(0, 0, 0, 1), true,
     [](const GameState&, const CoreRules::Result& r) {
         // The era number has already moved on while the page is still open.
         EXPECT_TRUE(r.state.eraPage);
         EXPECT_EQ(r.state.era, 1);
         // The turn's block waits behind the page.
         EXPECT_EQ(r.state.queue.size(), 1u);
         // The drag would be a legal single step, so it is the open page that forbids it.
         EXPECT_FALSE(CoreRules::CanDrag(r.state, 0, 1, 0, 2));
     }},
    {"AMoveOutOfReachIsRefused", [](GameState& s) { Place(s, 0, 0, Culture, 1); }, Move::Shift(0, 0, 2, 0), false,
     nullptr},
    {"ABeastCannotBeMoved", [](GameState& s) { Place(s, 0, 0, Beast, 1); }, Move::Shift(0, 0, 1, 0), false, nullptr},
    {"AShiftOntoABlockIsNoShift",
     [](GameState& s) {
         // Both blocks can move and are neighbours, so only the occupied target makes the shift
         // invalid.
         Place(s, 0, 0, Culture, 1);
         Place(s, 1, 0, Food, 1);
     },
     Move::Shift(0, 0, 1, 0), false, nullptr},
    {"ATechnologyIsRefusedBeforeItsCulture", [](GameState&) {}, Move::Technology(1), false, nullptr},
    {"ATechnologyTakesItsCultureAndRaisesTheNeed",
     [](GameState& s) { s.board.culture = kNeed + 2; },
     Move::Technology(2), true,
     [](const GameState&, const CoreRules::Result& r) {
         // The need of 5 is taken from a stock of 7, and the surplus of 2 stays.
         EXPECT_EQ(r.state.board.culture, 2);
         EXPECT_EQ(r.state.unlockTechs.back(), 2);
         EXPECT_GT(r.state.NextTechNeed(), kNeed);
         // Technology 2 raises the food cap.
         EXPECT_EQ(r.state.board.limits[game::ToNumber(Food)], 3);
     }},
    {"TheLastTechnologyWins",
     [](GameState& s) {
         // The tables put technology 41 alone in era 6, so the state has to be there. The stock is
         // exactly the need, which is enough.
         s.nowAge = 6;
         s.board.culture = kNeed;
     },
     Move::Technology(41), true, [](const GameState&, const CoreRules::Result& r) { EXPECT_TRUE(r.state.won); }},
    {"NoEraPageToClose", [](GameState&) {}, Move::EraPage(), false, nullptr},
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class CoreRulesCase : public ::testing::TestWithParam<Case> {};

TEST_P(CoreRulesCase, PlaysTheMoveToRest) {
    const Case& c = GetParam();
    GameState before = EmptyBoard();
    c.setUp(before);
    // The checks read the starting state after this call, so Apply must hand back a new state and
    // leave its input as it was.
    CoreRules::Result r = CoreRules::Apply(before, Move(c.move));
    EXPECT_EQ(r.accepted, c.accepted);
    if (!c.accepted) {
        // A refusal must cost nothing: no food, no turn and no event. Returning here also keeps
        // the null check from mattering.
        EXPECT_EQ(r.state.board.food, before.board.food);
        EXPECT_EQ(r.state.turn, before.turn);
        EXPECT_TRUE(r.events.empty());
        return;
    }
    // Only dragging a block uses up a turn. Taking a technology or closing an era page does not.
    EXPECT_EQ(r.state.turn, before.turn + (c.move.IsBlockDrag() ? 1 : 0));
    if (c.check) c.check(before, r);
}

INSTANTIATE_TEST_SUITE_P(Rules, CoreRulesCase, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(CoreStarvation, LosesAfterFiftyOneStepsAtRestBelowZeroAndNotBefore) {
    GameState s = EmptyBoard();
    Place(s, 0, 0, Culture, 1);
    // With no stock, the turn's cost of 1 leads to -1, and a lone culture block brings no food to
    // make up for it.
    s.board.food = 0;
    ASSERT_TRUE(CoreRules::Play(s, Move::Shift(0, 0, 0, 1)));
    ASSERT_EQ(s.board.food, -1);
    // The steps of the course itself count too: the last appearance ended it.
    int counted = s.checkDead;
    // Together with the steps already counted, this stops one short of the limit, so the single
    // step after it must be the one that ends the game.
    CoreRules::Rest(s, CoreRules::kStarveSteps - 1 - counted);
    EXPECT_FALSE(s.dead);
    CoreRules::Rest(s, 1);
    EXPECT_TRUE(s.dead);
    // From (0, 1) to (0, 2) would otherwise be a legal step, but a dead game takes no more moves.
    EXPECT_FALSE(CoreRules::Play(s, Move::Shift(0, 1, 0, 2)));
}

TEST(CoreStarvation, FoodArrivingInTimeSavesTheGame) {
    GameState s = EmptyBoard();
    s.board.food = 0;
    Place(s, 0, 0, Food, 1);
    Place(s, 1, 0, Food, 1);
    Place(s, 3, 0, Food, 1);
    // A stock of exactly zero does not starve, even over twice the limit: the count needs food
    // below zero. The combine then gives 0 + 3 - 1 = 2, so the second long rest is harmless too.
    CoreRules::Rest(s, CoreRules::kStarveSteps * 2);
    ASSERT_TRUE(CoreRules::Play(s, Move::Shift(3, 0, 2, 0)));
    CoreRules::Rest(s, CoreRules::kStarveSteps * 2);
    EXPECT_FALSE(s.dead);
    EXPECT_EQ(s.checkDead, 0);
}

TEST(CoreEra, ClosingThePageAppliesTheEraAndTheWaitingBlockAppears) {
    GameState s = EmptyBoard();
    Place(s, 0, 0, Culture, 1);
    s.lastTurn = kFirstEraTurns;
    int cost = s.foodCost;
    ASSERT_TRUE(CoreRules::Play(s, Move::Shift(0, 0, 0, 1)));
    ASSERT_TRUE(s.eraPage);
    // Closing the page is a move like any other, and it also releases the block that was held in
    // the queue.
    ASSERT_TRUE(CoreRules::Play(s, Move::EraPage()));
    EXPECT_FALSE(s.eraPage);
    EXPECT_EQ(s.foodCost, cost + 1);
    EXPECT_TRUE(s.queue.empty());
    EXPECT_TRUE(s.AtRest());
    // The turn counter of the new era starts at 1, not 0.
    EXPECT_EQ(s.lastTurn, 1);
}

TEST(CoreHeroes, AHeroPutDownActsWhenItsShowEndsAndLeavesTheBar) {
    GameState s = EmptyBoard(3);
    constexpr int kArcher = 0;  // hunts the beasts within two cells, food for each
    // The hero is put in the bar by hand, so the test does not depend on how heroes are earned.
    s.heroNumbers = {kArcher};
    Place(s, 1, 1, Beast, 1);
    // This beast is three steps away along rows and columns, yet it still counts as within two, so
    // the hero's range is not measured the way InReach measures.
    Place(s, 3, 2, Beast, 1);
    Place(s, 4, 4, Beast, 1);  // out of its reach
    int food = s.board.food;
    // The bar holds only kArcher, so a move naming another hero must be refused and leave the bar
    // untouched for the next line.
    ASSERT_FALSE(CoreRules::Play(s, Move::Hero(0, kArcher + 1, 1, 1)));
    // Begin starts the move without running it to rest, as Play does, so the steps of the show can
    // be watched. The hero leaves the bar at once, although its effect comes later.
    ASSERT_TRUE(CoreRules::Begin(s, Move::Hero(0, kArcher, 1, 1)));
    EXPECT_TRUE(s.heroNumbers.empty());
    EXPECT_FALSE(s.AtRest());
    // Nothing happens before the show has played.
    CoreRules::Rest(s, 10);
    EXPECT_EQ(s.board.At(1, 1).kind, Beast);
    CoreRules::Rest(s, 80);
    EXPECT_NE(s.board.At(1, 1).kind, Beast);
    EXPECT_NE(s.board.At(3, 2).kind, Beast);
    EXPECT_EQ(s.board.At(4, 4).kind, Beast);
    // Part of the food may still be on its way to the stock, so both amounts are added before
    // comparing. Two beasts were hunted, hence twice the archer's food.
    EXPECT_EQ(s.board.food + s.pending.food, food + 2 * game::DropEffects::kArcherFood);
    EXPECT_EQ(s.stats.monsterKill, 2);
}

TEST(CoreState, TheSameSeedAndMovesGiveTheSameGame) {
    GameState a = CoreRules::NewGame(11, 2, Tables());
    // Each game gets freshly built tables, so the match comes from the seed and the table contents
    // and not from a shared object.
    GameState b = CoreRules::NewGame(11, 2, Tables());
    EXPECT_EQ(a.board.cells[0][2].kind, b.board.cells[0][2].kind);
    EXPECT_EQ(a.random.State(), b.random.State());
    GameState c = CoreRules::NewGame(12, 2, Tables());
    EXPECT_NE(a.random.State(), c.random.State());
}

}  // namespace
