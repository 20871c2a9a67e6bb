/*
 * Checks when a piece may start a drag and that a drag ends once, as a drop or as a cancel. The
 * test pieces record their hooks in calls, so order and count can be compared. Input is injected
 * first and takes effect in the next frame, while StartDrag, EndDrag and FinishFromPointer are
 * called directly and act at once.
 */
#include "game/input/GameplayDragSource.h"

#include <gtest/gtest.h>

#include <functional>

#include "DragScene.h"

namespace {

using drag_test::DragScene;
using drag_test::TestPiece;
using engine::InputEventType;
using engine::Vec2;

TEST(GameplayDragSourceTest, PressStartsADragOnlyWhenThePieceMayInteract) {
    struct Case {
        const char* what;
        std::function<void(DragScene&)> set;
        bool interacts;
    } cases[] = {
        {"a board taking input", [](DragScene&) {}, true},
        {"the menu scene's board", [](DragScene& s) { s.world->inMenu = true; }, false},
        {"a save being applied", [](DragScene& s) { s.world->loading = true; }, false},
        {"a lost game", [](DragScene& s) { s.world->dead = true; }, false},
        {"an open menu", [](DragScene& s) { s.world->openMenu = s.menu; }, false},
        {"stopped time", [](DragScene& s) { s.fx.engine.time().timeScale = 0; }, false},
        {"a board without a pointer controller", [](DragScene& s) { s.world->mouse = nullptr; }, false},
        {"a piece of no board", [](DragScene& s) { s.a->world = nullptr; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new scene for each case, so that one blocking condition at a time is in force.
        DragScene s;
        c.set(s);
        // CanInteract must give the same answer as the real press that follows.
        EXPECT_EQ(s.a->CanInteract(), c.interacts);
        s.Down(DragScene::PieceA());
        s.Frame();
        // The piece's own permission is asked only once the board allows it.
        std::vector<std::string> expected;
        if (c.interacts) expected = {"CanBeginDrag", "Begin"};
        EXPECT_EQ(s.a->calls, expected);
        EXPECT_EQ(s.a->holding, c.interacts);
    }
}

TEST(GameplayDragSourceTest, RefusedPieceLeavesTheDragFreeForAnother) {
    DragScene s;
    // The board allows this drag but the piece itself says no, so CanBeginDrag is recorded and
    // Begin is not.
    s.a->allow = false;
    s.pointer = 0;
    s.Down(DragScene::PieceA());
    s.Frame();
    EXPECT_EQ(s.a->calls, std::vector<std::string>{"CanBeginDrag"});
    EXPECT_FALSE(s.a->holding);
    // If the refused piece stayed the owner, the second finger could not pick up B below.
    EXPECT_EQ(s.mouse->DragOwner(), nullptr);

    s.pointer = 1;
    s.Pick(DragScene::PieceB(), DragScene::Cell(0, 1));
    EXPECT_TRUE(s.b->holding);
    // Lifting the refused finger does not disturb B's drag.
    s.fx.Inject(InputEventType::TouchUp, DragScene::Cell(0, 0), 0, 0);
    s.Frame();
    EXPECT_TRUE(s.b->holding);
    s.Up(DragScene::Cell(0, 1));
    s.Frame();
    EXPECT_EQ(s.b->target, s.cells[0][1]);
    EXPECT_EQ(s.a->Count("Commit"), 0);
}

TEST(GameplayDragSourceTest, GhostInsideTheFollowerIsNeverPickedUp) {
    DragScene s;
    auto* ghostPiece = s.mouse->Add<TestPiece>("GhostIcon");
    // The ghost gets a valid board, so its place under the follower is the reason left for the
    // refusal.
    ghostPiece->world = s.world.get();
    s.Frame();
    EXPECT_FALSE(ghostPiece->CanInteract());
    // Called directly, without a press, the start is refused as well, before even CanBeginDrag is
    // asked.
    ghostPiece->StartDrag();
    EXPECT_FALSE(ghostPiece->holding);
    EXPECT_TRUE(ghostPiece->calls.empty());
}

TEST(GameplayDragSourceTest, StartDragTakesTheMouseAndEndsWhenTheButtonIsGone) {
    DragScene s;
    // The button goes down over nothing, so no piece takes this press.
    s.fx.Inject(InputEventType::MouseDown, DragScene::Nothing());
    s.Frame();
    s.a->StartDrag();
    EXPECT_TRUE(s.a->holding);
    // The id -1 stands for the mouse; the drag also takes over the place where the mouse already
    // is.
    EXPECT_EQ(s.mouse->PointerId(), -1);
    EXPECT_EQ(s.mouse->PointerPosition(), DragScene::Nothing());
    s.fx.Inject(InputEventType::MouseMove, DragScene::Cell(0, 0));
    s.Frame();
    EXPECT_EQ(s.world->showingBlock, s.cells[0][0]);

    // The release reaches no piece: the next late step sees the button up.
    s.fx.Inject(InputEventType::MouseUp, DragScene::Cell(0, 0));
    s.Frame();
    EXPECT_FALSE(s.a->holding);
    // The pointer was over a valid cell, yet a drag whose release the piece did not receive is
    // cancelled, not dropped.
    EXPECT_EQ(s.a->Count("Commit"), 0);
    EXPECT_EQ(s.a->Count("Restore"), 1);
    EXPECT_EQ(s.world->showingBlock, nullptr);
}

TEST(GameplayDragSourceTest, EndDragCancelsOnlyTheOwnersDrag) {
    DragScene s;
    s.Pick(DragScene::PieceA(), DragScene::Cell(0, 0));
    // B does not own the drag, so its EndDrag must leave A's drag and B's own record untouched.
    s.b->EndDrag();
    EXPECT_TRUE(s.a->holding);
    EXPECT_EQ(s.mouse->DragOwner(), s.a);
    EXPECT_TRUE(s.b->calls.empty());

    s.a->EndDrag();
    EXPECT_FALSE(s.a->holding);
    EXPECT_EQ(s.a->calls, (std::vector<std::string>{"CanBeginDrag", "Begin", "Restore"}));
    // Finishing again is a no-op: the look is restored exactly once.
    s.a->FinishFromPointer(true);
    // The button is still down after the cancel; its release over a valid cell must not turn into
    // a drop.
    s.Up(DragScene::Cell(0, 0));
    s.Frame();
    EXPECT_EQ(s.a->Count("Restore"), 1);
    EXPECT_EQ(s.a->Count("Commit"), 0);
}

}  // namespace
