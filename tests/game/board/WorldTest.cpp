/*
 * Runs the board inside a loaded scene and checks how queued blocks reach its cells, what start
 * values each mode gives, when the board counts as settled, and what the state dump holds. A test
 * loads a scene through the shared fixture, queues or places blocks, steps time with Frame or
 * Settle, then reads the cells, the free list and the queue. Timing matters throughout: one
 * waiting block is handled per 20 fixed steps, so the exact step counts decide what is on the
 * board when a check runs.
 */
#include "game/board/World.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "game/scenes/TableLoader.h"
#include "game/data/BattleStartValues.h"
#include "tests/game/board/BoardSceneFixture.h"

namespace {

using board_test::BoardScene;
using game::Block;

class WorldTest : public BoardScene {};

TEST_F(WorldTest, ANewGamesFirstThreeBlocksAppearTwentyStepsApartInTheirCells) {
    game::World& w = Load();
    // Fixed steps since the scene started -> cells filled so far.
    struct Expect {
        // Totals since the load, not lengths. Each pair brackets an appearance, so a block
        // arriving one step early or late fails: none at 19, one at 20.
        int steps;
        int filled;
    } cases[] = {{19, 0}, {20, 1}, {39, 1}, {40, 2}, {59, 2}, {60, 3}};
    int played = 0;
    for (const Expect& c : cases) {
        SCOPED_TRACE("after " + std::to_string(c.steps) + " fixed steps");
        // Advance only by the difference, 19, 1, 19, 1, 19, 1, because the scene carries on
        // between cases.
        fx->Frame(c.steps - played);
        played = c.steps;
        EXPECT_EQ(Kinds(game::BlockKind::Culture) + Kinds(game::BlockKind::Food) + Kinds(game::BlockKind::Industry), c.filled);
    }
    EXPECT_EQ(Cell(0, 2).kind, game::BlockKind::Culture);
    EXPECT_EQ(Cell(4, 3).kind, game::BlockKind::Food);
    EXPECT_EQ(Cell(1, 4).kind, game::BlockKind::Industry);
    for (auto* b : {&Cell(0, 2), &Cell(4, 3), &Cell(1, 4)}) {
        EXPECT_EQ(b->level, 1);
        EXPECT_EQ(b->number, 1);
        EXPECT_FALSE(Free(b->x, b->y));
    }
    // The starting region is 5 by 5, so 25 cells less the three filled ones leaves 22.
    EXPECT_EQ(w.freeBlocks.size(), 22u);
    EXPECT_EQ(w.datas->AddReported, 1);
    EXPECT_FALSE(w.datas->pool.empty()) << "a new game builds its pool";
}

TEST_F(WorldTest, LaterBlocksFollowTheBagAndNeverLeaveTheActiveRegion) {
    game::World& w = Load();
    // The weights are indexed by block kind number. A weight of 1 for kinds 1, 2 and 3 and 0
    // elsewhere gives a bag of exactly three entries once NewPoor rebuilds it.
    w.datas->gailv = {0, 1, 1, 1, 0, 0, 0, 0};
    w.datas->NewPoor();
    // Let the three opening blocks appear first, so that the queue cleared next and filled by the
    // draws holds only drawn blocks.
    fx->Frame(60);
    w.appearBlocks.clear();
    // Copied before drawing, so the expected order can't be changed by what the draws do to the
    // pool.
    std::vector<int> bag = w.datas->pool;
    for (int i = 0; i < 3; ++i) w.datas->NewBlock();
    std::vector<int> queued;
    for (auto& q : w.appearBlocks) queued.push_back(game::ToNumber(q.kind));
    EXPECT_EQ(queued, bag) << "three draws empty a bag of one of each";
    // The order was compared above; sorting now checks the contents whatever order the bag came
    // in.
    std::sort(queued.begin(), queued.end());
    EXPECT_EQ(queued, (std::vector<int>{1, 2, 3}));
    Settle();
    for (int y = 0; y < game::World::kSize; ++y)
        for (int x = 0; x < game::World::kSize; ++x)
            if (!w.InActiveRegion(x, y)) {
                EXPECT_EQ(Cell(x, y).kind, game::BlockKind::Empty) << x << "," << y;
            }
}

TEST_F(WorldTest, HeroModeStartsWithItsOwnStocksAndKeepsTheScenesCulture) {
    const nlohmann::json scene = SceneFile();
    const nlohmann::json& hero = scene["heroMode"];
    struct Case {
        int hard;
        // These references point into the scene JSON, which must therefore outlive the table.
        // Expected values come from the scene file, so retuning it doesn't break the test.
        const nlohmann::json &food, &rock, &foodCost, &need;
    } cases[] = {{0, scene["food"], scene["rock"], scene["foodCost"], scene["datas"]["nextTechNeed"]},
                 {1, hero["food"], hero["rock"], hero["foodCost"], hero["nextTechNeed"]}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hard ? "Hero Mode" : "normal game");
        game::World& w = Load(c.hard);
        EXPECT_EQ(w.food, c.food.get<int>());
        EXPECT_EQ(w.rock, c.rock.get<int>());
        EXPECT_EQ(w.foodCost, c.foodCost.get<int>());
        EXPECT_EQ(w.datas->nextTechNeed, c.need.get<int>());
        // Read from the top level in both cases, since Hero Mode replaces the other stocks but not
        // culture.
        EXPECT_EQ(w.culture, scene["culture"].get<int>());
        // With 20 food and a cost of 2, for example, the label reads "20(-2)".
        EXPECT_EQ(w.buttomUI->food->text->text->text,
                  std::to_string(w.food) + "(-" + std::to_string(w.foodCost) + ")");
    }
}

TEST_F(WorldTest, HeroModeNumbersShowRaisedInGreenUntilTheyMatchTheLevel) {
    Load(1);
    // The second opening block, the food one at (4, 3), arrives on step 40.
    fx->Frame(40);
    Block& food = Cell(4, 3);
    ASSERT_EQ(food.kind, game::BlockKind::Food);
    EXPECT_EQ(food.number, 4);
    EXPECT_EQ(food.numberText->text->text, "4");
    EXPECT_EQ(food.numberText->text->color, engine::Color(0.6f, 0.85f, 0.6f, 1));
    EXPECT_EQ(food.outline1->effectColor, engine::Color(0, 0, 0, 1));
    ASSERT_NE(food.outline2, nullptr);
    EXPECT_EQ(food.outline2->effectColor, engine::Color(0, 0, 0, 1));
}

TEST_F(WorldTest, AppearanceWaitsWhileSomethingMovesAndCountsOnAfterwards) {
    game::World& w = LoadQuiet();
    w.NewBlock(0, 0, game::BlockKind::Food, 1);
    fx->Frame(10);
    EXPECT_EQ(w.appearCount, 10);
    // Something starts to move: the count holds.
    Block& mover = Cell(3, 3);
    // Registering the cell by hand is enough to hold the count; the block is empty and has nowhere
    // to go, so it stays listed until the test clears the list.
    w.movingBlocks.push_back(&mover);
    fx->Frame(30);
    EXPECT_EQ(w.appearCount, 10);
    EXPECT_EQ(Cell(0, 0).kind, game::BlockKind::Empty);
    w.movingBlocks.clear();
    // The count resumes from 10 rather than restarting: 9 more steps make 19, still too few, and
    // the next one makes 20.
    fx->Frame(9);
    EXPECT_EQ(Cell(0, 0).kind, game::BlockKind::Empty);
    fx->Frame(1);
    EXPECT_EQ(Cell(0, 0).kind, game::BlockKind::Food);
}

TEST_F(WorldTest, ATakenCellSendsTheBlockElsewhereAndAFullBoardDropsTheQueue) {
    game::World& w = LoadQuiet();
    // Both ask for the same cell. The first gets it and the second is redirected, leaving 25 - 2 =
    // 23 cells free.
    Put({{2, 2, game::BlockKind::Beast, 1}, {2, 2, game::BlockKind::Industry, 1}});
    EXPECT_EQ(Cell(2, 2).kind, game::BlockKind::Beast);
    EXPECT_EQ(Kinds(game::BlockKind::Industry), 1) << "the second block found another free cell";
    EXPECT_EQ(w.freeBlocks.size(), 23u);

    std::vector<board_test::Placed> fill;
    for (int i = 0; i < 23; ++i) fill.push_back({game::World::kAnyCell, game::World::kAnyCell, game::BlockKind::Beast, 1});
    Put(fill);
    EXPECT_TRUE(w.freeBlocks.empty());
    w.NewBlock(game::World::kAnyCell, game::World::kAnyCell, game::BlockKind::Food, 1);
    w.NewBlock(game::World::kAnyCell, game::World::kAnyCell, game::BlockKind::Food, 1);
    // One interval would place a single block at most, yet both entries go, so a full board
    // empties the whole queue at once.
    fx->Frame(20);
    EXPECT_TRUE(w.appearBlocks.empty());
    EXPECT_EQ(Kinds(game::BlockKind::Food), 0);
}

// Skills and heroes put a block straight into a cell, beside the queue. When
// such a block's appearance ends (on its own, or absorbed by a combine while
// it still appears) it must not take a waiting block of the same cell with it:
// that block was paid for and appears on another free cell.
class DirectPlacement : public BoardScene {
protected:
    // Three paid food blocks for cells far apart, the first of them in place,
    // and an industry block put straight into the third one's cell.
    Block& PlaceBesideTheQueue() {
        // Returns with (0, 0) filled, two food blocks still waiting, and the industry block in the
        // middle of its appearance at (4, 0), the cell the last waiting block asked for.
        world->NewBlock(0, 0, game::BlockKind::Food, 1);
        world->NewBlock(2, 4, game::BlockKind::Food, 1);
        world->NewBlock(4, 0, game::BlockKind::Food, 1);
        fx->Frame(game::World::kAppearSteps);
        EXPECT_EQ(Cell(0, 0).kind, game::BlockKind::Food);
        Block& direct = Cell(4, 0);
        // The cell must leave the free list by hand, as this placement bypasses the queue;
        // otherwise the waiting block would still find it free.
        std::erase(world->freeBlocks, &direct);
        direct.kind = game::BlockKind::Industry;
        direct.level = 1;
        direct.FreshBlock(true);
        return direct;
    }
    // All three food blocks must be on the board even though one of them lost its cell to the
    // industry block.
    void ExpectEveryPaidBlock() {
        Settle();
        EXPECT_EQ(Kinds(game::BlockKind::Food), 3) << "every paid block appeared";
        EXPECT_TRUE(world->appearBlocks.empty());
    }
};

TEST_F(DirectPlacement, ItsOwnEndLeavesTheWaitingBlockOfItsCell) {
    LoadQuiet();
    PlaceBesideTheQueue();
    ExpectEveryPaidBlock();
    EXPECT_EQ(Cell(4, 0).kind, game::BlockKind::Industry);
}

TEST_F(DirectPlacement, BeingAbsorbedMidAppearanceLeavesTheWaitingBlockOfItsCell) {
    LoadQuiet();
    // Together with the direct block at (4, 0) these make three level 1 industry blocks in a
    // column, enough to combine.
    Put({{4, 1, game::BlockKind::Industry, 1}, {4, 2, game::BlockKind::Industry, 1}});
    Block& direct = PlaceBesideTheQueue();
    // Without this the combine would absorb a block that had already finished appearing, which is
    // a different case.
    ASSERT_TRUE(direct.animator.IsEnabled());
    // Checking from (4, 1) makes that cell the one that keeps the result, at level 2, while the
    // direct block is absorbed.
    ASSERT_TRUE(Cell(4, 1).BigCheckSame());
    ExpectEveryPaidBlock();
    EXPECT_EQ(Cell(4, 1).level, 2);
}

TEST_F(WorldTest, AFailedTableLoadSwitchesTheBoardOffAndPlacesNothing) {
    std::vector<std::string> errors;
    engine::Log::SetCapture([&](engine::LogLevel level, const std::string& line) {
        if (level == engine::LogLevel::Error) errors.push_back(line);
    });
    fx->engine.RegisterScene("BrokenTables", [this](engine::Node& root, engine::Engine& e) {
        game::BattleScene::Build(root, e, *services);
        auto* loader = static_cast<game::TableLoader*>(root.Find("ImportJson"));
        // Replaced after the normal build, so the skill table alone differs from a regular scene:
        // its one row has nothing but a number.
        loader->importJson.skillJson = "[{\"number\": 1}]";
    });
    fx->engine.LoadSceneNow("BrokenTables");
    // Longer than the 60 steps in which a working new game places its three blocks, so an empty
    // board here means something.
    fx->Frame(80);
    // The capture refers to the local error list, so it is removed before any assertion can return
    // early and destroy that list.
    engine::Log::SetCapture(nullptr);
    auto* w = static_cast<game::World*>(fx->engine.Find("World"));
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->ActiveSelf());
    EXPECT_TRUE(w->datas->skilljsons.empty());
    // Only the skill table was spoiled, yet the technology table stays empty too: loading is all
    // or nothing.
    EXPECT_TRUE(w->datas->newTechjsons.empty()) << "nothing is installed";
    EXPECT_TRUE(w->appearBlocks.empty());
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(w->blockCells[x][y], nullptr) << "the board was never bound";
    ASSERT_FALSE(errors.empty());
    // Searching backwards from position 0 can match only at the start, so this tests for the
    // prefix.
    EXPECT_EQ(errors.front().rfind("[ImportJson] ", 0), 0u) << errors.front();
}

// Settled is what the bot and the keyboard player wait for before a move:
// not while a block waits to appear, plays its appearance, moves or combines.
TEST_F(WorldTest, TheBoardIsSettledOnlyOnceNothingWaitsAppearsMovesOrCombines) {
    game::World& w = LoadQuiet();
    // Takes a new dump on each call, to compare the reported flag with Settled() at that moment.
    auto dumped = [&] { return fx->engine.DumpState()["state"]["settled"].get<bool>(); };
    EXPECT_TRUE(w.Settled());
    EXPECT_TRUE(dumped());
    w.NewBlock(1, 1, game::BlockKind::Food, 1);
    EXPECT_FALSE(w.Settled()) << "a block waits to appear";
    EXPECT_FALSE(dumped());
    Settle();
    ASSERT_EQ(Cell(1, 1).kind, game::BlockKind::Food);
    EXPECT_TRUE(w.Settled());
    // Each condition is switched on alone and undone before the next, so every failure points to
    // one cause. An enabled animator counts even on an empty cell.
    Cell(3, 3).animator.SetEnabled(true);
    EXPECT_FALSE(w.Settled()) << "a cell plays an animation";
    Cell(3, 3).animator.SetEnabled(false);
    w.movingBlocks.push_back(&Cell(1, 1));
    EXPECT_FALSE(w.Settled()) << "a block moves";
    w.movingBlocks.clear();
    w.combiningBlocks.push_back(&Cell(1, 1));
    EXPECT_FALSE(w.Settled()) << "a block combines";
    w.combiningBlocks.clear();
    EXPECT_TRUE(dumped());
}

TEST_F(WorldTest, TheDumpCarriesTheBoardUnderItsFieldNames) {
    Load();
    // Step 36 lies between the first appearance at 20 and the second at 40, with time for the
    // first block to finish appearing, which leaves two entries queued.
    fx->Frame(36);
    nlohmann::json s = fx->engine.DumpState()["state"];
    for (const char* key : {"cells", "freeBlocks", "appearBlocks", "wideLimit", "hightLimit", "speed", "food", "rock",
                            "culture", "numberWait", "foodCost", "dead", "newAgeing", "settled", "fading", "datas"})
        EXPECT_TRUE(s.contains(key)) << key;
    for (const char* key : {"gailv", "lows", "limits", "pool", "poolNumber", "unlockTechs", "nowTech", "nowAge",
                            "nextTechNeed", "combineCount", "foodProduction", "wars", "monsterKill", "nuclearBomb"})
        EXPECT_TRUE(s["datas"].contains(key)) << key;
    // The dump covers the full 10 by 10 grid, including cells outside the active 5 by 5 region.
    ASSERT_EQ(s["cells"].size(), 100u);
    // Cells are listed row by row, at index x + 10 * y, so (0, 2) is entry 20.
    const auto& c = s["cells"][0 + 10 * 2];
    EXPECT_EQ(c["x"], 0);
    EXPECT_EQ(c["y"], 2);
    EXPECT_EQ(c["kind"], game::BlockKind::Culture);
    for (const char* key : {"land", "level", "number", "speed", "moving", "combining"}) EXPECT_TRUE(c.contains(key));
    EXPECT_EQ(s["appearBlocks"].size(), 2u) << "the first block's entry left the queue when it settled";
    EXPECT_EQ(s["numberWait"]["food"], 0);
}

}  // namespace
