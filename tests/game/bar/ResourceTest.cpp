/*
 * Plays the battle scene frame by frame to check how a changed stock catches up: a gain waits as a
 * pending amount in its bar slot and moves over in steps sized by what is still pending, a loss
 * leaves the production count alone, and culture halts at a limit. A plain table then checks the
 * step size without a scene.
 */
#include "game/bar/Resource.h"

#include <gtest/gtest.h>

#include "tests/game/board/BoardSceneFixture.h"

namespace {

using board_test::BoardScene;

class ResourceTest : public BoardScene {};

TEST_F(ResourceTest, APendingGainArrivesInShrinkingStepsAndALossAtOnce) {
    game::World& w = LoadQuiet();
    game::ButtomUI& bar = *w.buttomUI;
    int before = w.food;
    bar.ChangeResource(game::BlockKind::Food, 30);
    EXPECT_EQ(bar.food->numberWait, 30);
    EXPECT_EQ(w.datas->foodProduction, 30);
    std::vector<int> steps;
    int last = w.food;
    for (int i = 0; i < 500 && bar.food->numberWait != 0; ++i) {
        fx->Frame();
        // Frames in which the stock stands still are skipped, so the list holds the sizes of the
        // steps and not their timing.
        if (w.food != last) steps.push_back(w.food - last);
        last = w.food;
    }
    EXPECT_EQ(steps, (std::vector<int>{5, 5, 4, 3, 3, 2, 2, 2, 1, 1, 1, 1}));
    EXPECT_EQ(w.food, before + 30);
    fx->Frame(10);
    EXPECT_FALSE(bar.food->animator.IsEnabled()) << "the slot stops once nothing is pending";

    bar.ChangeResource(game::BlockKind::Food, -7);
    EXPECT_EQ(w.datas->foodProduction, 30) << "losses are not production";
    for (int i = 0; i < 20 && bar.food->numberWait != 0; ++i) fx->Frame();
    EXPECT_EQ(w.food, before + 23);
}

TEST_F(ResourceTest, CultureWaitsAtTheNeedOfTheNextTechnology) {
    game::World& w = LoadQuiet();
    game::ButtomUI& bar = *w.buttomUI;
    w.datas->nextTechNeed = 6;
    bar.ChangeResource(game::BlockKind::Culture, 10);
    // Transfer ends early only when no slot has anything pending. Here 4 culture stay pending, so
    // it plays all 100 frames and returns without a failure.
    Transfer(100);
    // Steps of 2, 2, 2 (pending 10, 8, 6): 6 reaches the need and the rest waits.
    EXPECT_EQ(w.culture, 6);
    EXPECT_EQ(bar.culture->numberWait, 4);
    EXPECT_TRUE(bar.techAwake->ActiveSelf());
    EXPECT_EQ(bar.culture->text->text->text, "6/6");
    EXPECT_FLOAT_EQ(bar.cultureFill->image->fillAmount, 1.0f);
}

TEST_F(ResourceTest, OtherResourceNumbersAreIgnored) {
    game::World& w = LoadQuiet();
    game::ButtomUI& bar = *w.buttomUI;
    for (int kind : {0, 4, -1}) bar.ChangeResource(game::ToBlockKind(kind), 5);
    EXPECT_EQ(bar.food->numberWait + bar.rock->numberWait + bar.culture->numberWait, 0);
}

// The cases sit on both sides of each change of step: 5 and 6, 11 and 12, 17 and 18, 23 and 24.
TEST(ResourceStepTest, StepsByPendingAmount) {
    struct Case {
        int pending, step;
    } cases[] = {{1, 1}, {5, 1}, {6, 2}, {11, 2}, {12, 3}, {17, 3}, {18, 4}, {23, 4}, {24, 5}, {300, 5}};
    for (const Case& c : cases) EXPECT_EQ(game::Resource::TransferStep(c.pending), c.step) << c.pending;
}

}  // namespace
