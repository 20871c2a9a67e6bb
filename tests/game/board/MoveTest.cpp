// Moves and turns played with the pointer through the engine's event path:
// reach, moves, swaps with the slide back, invalid drops, the drag display,
// what a turn does to food, wars, wonders and Hero Mode numbers, and starvation.
#include <cstdlib>

#include "MoveFixture.h"

namespace board_test {
namespace {

using enum game::BlockKind;

// The shade over cell (x, y) is on.
bool Shaded(game::World& w, int x, int y) { return w.shadows[x][y]->ActiveSelf(); }

// A shaded cell adds 1, as true converts to 1 in the sum. The whole grid is counted, including
// cells outside the active region.
int ShadedCount(game::World& w) {
    int n = 0;
    for (int y = 0; y < game::World::kSize; ++y)
        for (int x = 0; x < game::World::kSize; ++x) n += Shaded(w, x, y);
    return n;
}

// The offset is counted from the food block at (2, 2), and moves tells whether the drop is
// accepted.
struct ReachCase {
    const char* what;
    int speed;
    int dx, dy;
    bool moves;
};

// A drop is in reach when |dx| + |dy| is at most the block's speed. With speed 2, (-1, 1) adds up
// to 2 and is accepted, while (2, 1) adds up to 3 and is refused. The beast at (3, 2) lies between
// the origin and (4, 2) and does not stop that move.
TEST_F(MoveScene, ReachIsTheManhattanDistanceAndThePathIsNotChecked) {
    const ReachCase cases[] = {
        {"speed 1, up", 1, 0, 1, true},        {"speed 1, down", 1, 0, -1, true},
        {"speed 1, left", 1, -1, 0, true},     {"speed 1, diagonal", 1, 1, 1, false},
        {"speed 1, two away", 1, 0, 2, false}, {"speed 2, two away over a beast", 2, 2, 0, true},
        {"speed 2, round a corner", 2, -1, 1, true}, {"speed 2, three away", 2, 2, 1, false},
    };
    for (const ReachCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh scene for each case starts the turn count at 0 again and undoes the previous
        // move.
        LoadStill();
        Put({{2, 2, Food, 1}, {3, 2, Beast, 1}});
        Cell(2, 2).speed = c.speed;
        int food = world->food;
        Drag(2, 2, 2 + c.dx, 2 + c.dy);
        game::Block& target = Cell(2 + c.dx, 2 + c.dy);
        if (c.moves) {
            EXPECT_EQ(target.kind, Food);
            EXPECT_EQ(Cell(2, 2).kind, Empty);
            EXPECT_EQ(Calendar().turn, 1);
            // The extra reach is used up by the move.
            EXPECT_EQ(target.speed, world->speed);
        } else {
            EXPECT_EQ(Cell(2, 2).kind, Food);
            EXPECT_EQ(Calendar().turn, 0);
        }
        // The cost of a turn first waits beside the stock, so the food is compared after the
        // waiting amount has been transferred.
        Transfer();
        EXPECT_EQ(world->food, c.moves ? food - world->foodCost : food);
    }
}

// Checks the three places that record a move and must agree: the kind of both cells, the list of
// free cells and the images on screen. No Settle is needed, since nothing is left to slide.
TEST_F(MoveScene, MovingIntoAnEmptyCellFreesTheOriginAtOnce) {
    LoadStill();
    Put({{1, 1, Industry, 1}});
    Drag(1, 1, 1, 2);
    EXPECT_EQ(Cell(1, 2).kind, Industry);
    EXPECT_EQ(Cell(1, 2).level, 1);
    EXPECT_EQ(Cell(1, 1).kind, Empty);
    EXPECT_TRUE(Free(1, 1));
    EXPECT_FALSE(Free(1, 2));
    EXPECT_FALSE(Cell(1, 1).image->ActiveSelf());
    EXPECT_TRUE(Cell(1, 2).image->ActiveSelf());
    // Picked up once, moved once; nothing slides back.
    EXPECT_EQ(MoveSounds(5), 1);
    EXPECT_EQ(MoveSounds(6), 1);
    EXPECT_TRUE(world->movingBlocks.empty());
    EXPECT_EQ(world->movingBlock, nullptr);
    // The cost of the turn is booked as a negative waiting amount.
    EXPECT_EQ(world->buttomUI->food->numberWait, -world->foodCost);
}

TEST_F(MoveScene, ASwapSlidesTheDisplacedBlockBackAndChecksItOnlyOnArrival) {
    LoadStill();
    // The culture block lands between two alike ones only when it slides back into (1, 1).
    Put({{1, 0, Culture, 1}, {1, 2, Culture, 1}, {1, 1, Food, 1}, {2, 1, Culture, 1}});
    // The food goes to (2, 1) and the culture there is sent to (1, 1), between the culture at (1,
    // 0) and (1, 2). That makes three alike, which end as one level 2 block in (1, 1).
    Drag(1, 1, 2, 1);
    EXPECT_EQ(Cell(2, 1).kind, Food);
    // The data of the swap is complete at once; the moving flag is what marks the displaced block
    // as still on its way.
    EXPECT_EQ(Cell(1, 1).kind, Culture);
    EXPECT_TRUE(Cell(1, 1).moving);
    EXPECT_TRUE(world->combiningBlocks.empty()) << "checked before it arrived";
    // A swap plays slot 6 twice, where the plain move in the test above plays it once.
    EXPECT_EQ(MoveSounds(6), 2);
    EXPECT_EQ(Calendar().turn, 1);
    Settle();
    EXPECT_EQ(Cell(1, 1).kind, Culture);
    EXPECT_EQ(Cell(1, 1).level, 2);
    EXPECT_EQ(Cell(1, 0).kind, Empty);
    EXPECT_EQ(Cell(1, 2).kind, Empty);
    EXPECT_EQ(Cell(2, 1).kind, Food);
    EXPECT_EQ(Calendar().turn, 1) << "a combine is no turn";
}

// The counterpart of the swap test: the combine is already under way when the release returns,
// with no Settle in between, because the moved block is in place as soon as it is dropped.
TEST_F(MoveScene, TheMovedBlockIsCheckedAtOnce) {
    LoadStill();
    Put({{0, 0, Food, 1}, {1, 0, Food, 1}, {2, 1, Food, 1}});
    Drag(2, 1, 2, 0);
    EXPECT_FALSE(world->combiningBlocks.empty());
    Settle();
    EXPECT_EQ(Cell(2, 0).kind, Food);
    EXPECT_EQ(Cell(2, 0).level, 2);
    Transfer();
    EXPECT_EQ(world->datas->foodProduction, 3);
}

// Stops halfway through a drag to look at it. The cell keeps its block while its image is hidden,
// and the ghost under the pointer shows the same kind, level and number.
TEST_F(MoveScene, ADragShowsTheGhostAndShadesTheCellsOutOfReach) {
    LoadStill();
    Put({{2, 2, Culture, 1}});
    Cell(2, 2).speed = 2;
    Down(At(2, 2));
    MoveTo(At(3, 3));
    game::Block* ghost = world->mouse->block;
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(world->movingBlock, &Cell(2, 2));
    EXPECT_EQ(world->showingBlock, &Cell(3, 3));
    EXPECT_FALSE(Cell(2, 2).image->ActiveSelf());
    EXPECT_TRUE(ghost->ActiveInHierarchy());
    EXPECT_EQ(ghost->kind, Culture);
    EXPECT_EQ(ghost->level, 1);
    EXPECT_EQ(ghost->number, 1);
    EXPECT_EQ(MoveSounds(5), 1);
    for (int y = 0; y < game::World::kSize; ++y)
        for (int x = 0; x < game::World::kSize; ++x) {
            // Speed 2 is measured from the origin (2, 2), not from the cell under the pointer.
            // Cells outside the active region stay unshaded even though they are too far away.
            bool far = std::abs(x - 2) + std::abs(y - 2) > 2;
            EXPECT_EQ(Shaded(*world, x, y), far && world->InActiveRegion(x, y)) << x << "," << y;
        }
    Up(At(3, 3));
    EXPECT_EQ(ShadedCount(*world), 0);
    EXPECT_FALSE(ghost->ActiveSelf());
    EXPECT_EQ(Cell(3, 3).kind, Culture);
    EXPECT_EQ(world->mouse->DragOwner(), nullptr);
}

// The drag is followed by its pointer id, so press, move and release all have to carry the same
// finger.
TEST_F(MoveScene, MovesByTouchAsByMouse) {
    LoadStill();
    Put({{3, 3, Food, 1}});
    const int finger = 2;
    Down(At(3, 3), finger);
    EXPECT_EQ(world->movingBlock, &Cell(3, 3));
    MoveTo(At(3, 4), finger);
    Up(At(3, 4), finger);
    EXPECT_EQ(Cell(3, 4).kind, Food);
    EXPECT_EQ(Cell(3, 3).kind, Empty);
    EXPECT_EQ(Calendar().turn, 1);
    EXPECT_EQ(world->mouse->DragOwner(), nullptr);
}

TEST_F(MoveScene, InvalidDropsPutTheBlockBackAndPassNoTurn) {
    LoadStill();
    Put({{2, 2, Food, 1}, {3, 2, Beast, 1}});
    // Where the pointer lets go: the block itself, a locked block, beyond the
    // reach, a cell outside the active region (with reach to spare), beside
    // the board, and over the bottom bar.
    struct Case {
        const char* what;
        int speed;
        Vec2 at;
    };
    Vec2 bar = world->buttomUI->WorldRect().Center();
    // The scene is loaded once for all the cases, so the sound, turn and food checks after the
    // loop cover the six drops together. At speed 10 the cell (5, 2), three steps away, is in
    // reach, which leaves the active region as the one reason to refuse it.
    const Case cases[] = {
        {"onto itself", 1, At(2, 2)},         {"onto a beast", 1, At(3, 2)},
        {"out of reach", 1, At(2, 4)},        {"outside the active region", 10, At(5, 2)},
        {"beside the board", 1, {3, 135}},    {"over the bottom bar", 1, bar},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set anew each time, as the 10 of one case would otherwise carry over into the next.
        Cell(2, 2).speed = c.speed;
        DragTo(2, 2, c.at);
        EXPECT_EQ(Cell(2, 2).kind, Food);
        EXPECT_TRUE(Cell(2, 2).image->ActiveSelf());
        EXPECT_EQ(Cell(3, 2).kind, Beast);
        EXPECT_EQ(Cell(5, 2).kind, Empty);
        EXPECT_EQ(world->movingBlock, nullptr);
        EXPECT_EQ(world->mouse->DragOwner(), nullptr);
        EXPECT_FALSE(world->mouse->block->ActiveSelf());
        EXPECT_EQ(ShadedCount(*world), 0);
    }
    EXPECT_EQ(Calendar().turn, 0);
    EXPECT_EQ(world->buttomUI->food->numberWait, 0);
    EXPECT_EQ(MoveSounds(6), 0);
    // The block was really picked up each time, which plays slot 5 once per case, while slot 6
    // stays silent because nothing was placed.
    EXPECT_EQ(MoveSounds(5), static_cast<int>(std::size(cases)));
}

// Each condition is switched on alone before the press and stays on until after the release, so a
// drag must neither begin at the press nor start late during the movement.
TEST_F(MoveScene, NothingIsPickedUpWhileTheBoardIsBusyOrLost) {
    LoadStill();
    Put({{2, 2, Food, 1}, {0, 0, Culture, 1}});
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing; they get the
        // world as an argument.
        void (*set)(game::World&, bool on);
    };
    const Case cases[] = {
        {"a block waits to appear",
         [](game::World& w, bool on) {
             if (on)
                 w.appearBlocks.push_back({4, 4, Industry, 1});
             else
                 w.appearBlocks.clear();
         }},
        {"a block moves",
         [](game::World& w, bool on) {
             if (on)
                 w.movingBlocks.push_back(w.blockCells[0][0]);
             else
                 w.movingBlocks.clear();
         }},
        {"a block combines",
         [](game::World& w, bool on) {
             if (on)
                 w.combiningBlocks.push_back(w.blockCells[0][0]);
             else
                 w.combiningBlocks.clear();
         }},
        {"the game is lost", [](game::World& w, bool on) { w.dead = on; }},
        {"time stands still", [](game::World& w, bool on) { w.GetEngine()->time().timeScale = on ? 0.0f : 1.0f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.set(*world, true);
        Down(At(2, 2));
        EXPECT_EQ(world->movingBlock, nullptr);
        EXPECT_EQ(world->mouse->DragOwner(), nullptr);
        MoveTo(At(2, 3));
        Up(At(2, 3));
        // Undone before the checks, so the next case starts from a board that is busy for its own
        // reason alone.
        c.set(*world, false);
        EXPECT_EQ(Cell(2, 2).kind, Food);
        EXPECT_TRUE(Cell(2, 2).image->ActiveSelf());
    }
    EXPECT_EQ(Calendar().turn, 0);
    // A refused pick-up makes no sound, unlike a refused drop, which has played slot 5 by then.
    EXPECT_EQ(MoveSounds(5), 0);
}

// The first two wars have one turn left and end together, while the third goes from 3 to 2. Two
// ending side by side matter: a loop that removes an entry and then steps on would skip the war
// that moved into its place.
TEST_F(MoveScene, EveryWarCountsDownOnceATurnAlsoAfterARemovedOne) {
    LoadStill();
    Put({{0, 0, War, 1}, {1, 0, War, 1}, {2, 0, War, 1}, {4, 4, Food, 1}});
    ASSERT_EQ(world->wars.size(), 3u);
    Cell(0, 0).number = 1;
    Cell(1, 0).number = 1;
    Cell(2, 0).number = 3;
    // The count of ended wars is compared with its value before the turn, so the test does not
    // depend on what it starts from.
    int ended = world->datas->wars;
    Drag(4, 4, 4, 3);
    ASSERT_EQ(world->wars.size(), 1u);
    EXPECT_EQ(world->wars[0], &Cell(2, 0));
    EXPECT_EQ(Cell(2, 0).number, 2);
    EXPECT_EQ(Cell(2, 0).numberText->text->text, "2");
    EXPECT_EQ(Cell(0, 0).kind, Empty);
    EXPECT_EQ(Cell(1, 0).kind, Empty);
    EXPECT_EQ(world->datas->wars, ended + 2);
    Settle();
    EXPECT_TRUE(Free(0, 0));
    EXPECT_TRUE(Free(1, 0));
}

// Five wonders put 5 culture on its way in one turn. The production figure is a running total, so
// it reads 5 after the first move and 10 after the second.
TEST_F(MoveScene, EachWonderYieldsOneCultureATurn) {
    LoadStill();
    Put({{0, 0, Wonder, 0}, {1, 0, Wonder, 0}, {2, 0, Wonder, 0}, {3, 0, Wonder, 0}, {4, 0, Wonder, 0},
         {4, 4, Food, 1}});
    ASSERT_EQ(world->buildings.size(), 5u);
    Drag(4, 4, 3, 4);
    EXPECT_EQ(world->buttomUI->culture->numberWait, 5);
    EXPECT_EQ(world->datas->cultureProduction, 5);
    Drag(3, 4, 4, 4);
    EXPECT_EQ(world->datas->cultureProduction, 10);
}

// The food starts at 7 with level 2 and loses 1 a turn: 6, 5, 4, 3, 2. The last two turns leave it
// at 2, because the level is the floor.
TEST_F(MoveScene, HeroModeNumbersDecayToTheLevelAndStayThere) {
    LoadStill(1);
    Put({{0, 0, Food, 2}, {4, 4, Industry, 1}});
    ASSERT_EQ(Cell(0, 0).number, 7);
    const game::Block& food = Cell(0, 0);
    const int expected[] = {6, 5, 4, 3, 2, 2, 2};
    // The industry block shuttles between columns 4 and 3 to pass turns, and x follows where it
    // is. The food block stays put, so the reference to its cell remains valid.
    int x = 4;
    for (int shown : expected) {
        Drag(x, 4, x == 4 ? 3 : 4, 4);
        x = x == 4 ? 3 : 4;
        SCOPED_TRACE(shown);
        EXPECT_EQ(food.number, shown);
        EXPECT_EQ(food.numberText->text->text, std::to_string(shown));
        // Above the level the label is light; at the level it turns dark.
        EXPECT_EQ(food.numberText->text->color.r, game::Block::LabelColor(shown > 2).r);
    }
    // The moved block decays as well, to its own level.
    EXPECT_EQ(Cell(x, 4).number, 1);
}

TEST_F(MoveScene, StarvationEndsTheGameAfter51FixedStepsBelowZero) {
    LoadStill(1);
    // Hero Mode's start food lasts this many moves at its cost of 2 a turn.
    ASSERT_EQ(world->foodCost, 2);
    ASSERT_EQ(world->food % world->foodCost, 0);
    const int movesToZero = world->food / world->foodCost;
    Put({{0, 0, Industry, 1}});
    int x = 0;
    for (int move = 1; move <= movesToZero; ++move) {
        Drag(x, 0, 1 - x, 0);
        x = 1 - x;
    }
    Transfer();
    EXPECT_EQ(world->food, 0);
    EXPECT_EQ(world->checkDead, 0);
    Drag(x, 0, 1 - x, 0);
    x = 1 - x;
    // The release's frame already ran one fixed step below zero.
    EXPECT_EQ(world->checkDead, 1);
    fx->Frame(49);
    EXPECT_FALSE(world->dead);
    EXPECT_FALSE(world->endGame->ActiveSelf());
    fx->Frame();
    EXPECT_TRUE(world->dead);
    EXPECT_TRUE(world->endGame->ActiveSelf());
    EXPECT_EQ(world->food, -2);
    // Nothing can be picked up any more.
    Down(At(x, 0));
    EXPECT_EQ(world->movingBlock, nullptr);
    Up(At(x, 0));
}

// The first move takes the food from 0 to -1 and starts the count. The second costs 1 more but
// earns 3, which ends at 1 and sets the count back to 0.
TEST_F(MoveScene, FoodLandedInTimeSavesTheGame) {
    LoadStill();
    world->food = 0;
    world->foodCost = 1;
    Put({{0, 0, Food, 1}, {1, 0, Food, 1}, {3, 0, Food, 1}, {4, 4, Industry, 1}});
    Drag(4, 4, 4, 3);
    fx->Frame(10);
    EXPECT_GT(world->checkDead, 0);
    // The third food block joins the other two: 3 food is on its way.
    Drag(3, 0, 2, 0);
    Settle();
    Transfer();
    EXPECT_EQ(world->checkDead, 0);
    EXPECT_FALSE(world->dead);
}

// Food already earned but still on its way (a combine sliding in, a block
// still to appear that completes a match) holds the starvation count: the
// game is not lost one step before that food lands.
class EarnedFood : public MoveScene {
protected:
    // Two food blocks side by side, a move that takes food below zero, and 40
    // of the 51 steps gone.
    void StarveUntilLate() {
        LoadStill();
        world->food = 0;
        world->foodCost = 1;
        Put({{0, 0, Food, 1}, {1, 0, Food, 1}, {3, 0, Food, 1}, {4, 4, Industry, 1}});
        Drag(4, 4, 4, 3);
        // The frame of the release counts as the first step, so 39 more make 40 and leave 11
        // before the loss.
        fx->Frame(39);
        // A failed ASSERT leaves this helper alone, not the test that called it, so the test would
        // still run on after the failure.
        ASSERT_EQ(world->checkDead, 40);
    }
    // Settle comes first so that the combine can finish and book its food; Transfer then moves
    // that food into the stock that is checked.
    void ExpectSaved() {
        Settle();
        Transfer();
        EXPECT_FALSE(world->dead);
        EXPECT_EQ(world->checkDead, 0);
        EXPECT_GE(world->food, 0);
    }
};

// The joining move costs 1 food as well, so the stock goes from -1 to -2 before the 3 earned bring
// it to 1.
TEST_F(EarnedFood, ACombineUnderWayHoldsTheCount) {
    StarveUntilLate();
    Drag(3, 0, 2, 0);
    ExpectSaved();
}

TEST_F(EarnedFood, ABlockStillToAppearHoldsTheCount) {
    StarveUntilLate();
    // A queued block takes no turn and costs no food. It needs 20 steps to appear, more than the
    // 11 left, so the game would be lost first if the count went on.
    world->NewBlock(2, 0, Food, 1);
    ExpectSaved();
}

}  // namespace
}  // namespace board_test
