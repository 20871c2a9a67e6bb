/*
 * Drives the mouse follower through injected mouse and touch events and checks the whole course of
 * a drag: who owns it, which cell it points at, and whether it ends in a drop or a cancel. A press
 * on a test piece starts the drag, each frame plays the queued events, and the piece's call log
 * with the cell seen at its commit tells the outcome. The parameterised suites repeat their cases
 * for the left mouse button and for two fingers. The last tests look at the follower alone, at
 * where it stands and how its panel is kept in view.
 */
#include "game/input/Mouse.h"

#include <gtest/gtest.h>

#include <functional>

#include "DragScene.h"
#include "game/ui/SafeAreaFitter.h"

namespace {

using drag_test::DragScene;
using drag_test::Pointer;
using drag_test::TestPiece;
using engine::InputEventType;
using engine::Rect;
using engine::Vec2;

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores. The id is what the events carry: -1 for the mouse, otherwise the finger.
const Pointer kPointers[] = {{"mouse", -1}, {"finger0", 0}, {"finger3", 3}};

// The piece is back at rest, nothing was dropped, and the controller is idle
// with no cell shown and the panel hidden.
// A mouse that still rests over a cell after the cancel may hover it again
// (hovering shows a cell); that cell is passed as stillHovered.
void ExpectCancelled(const DragScene& s, const void* stillHovered = nullptr) {
    EXPECT_FALSE(s.a->holding);
    // Exactly one: a second restore would mean that two ways of cancelling had both acted on the
    // same drag.
    EXPECT_EQ(s.a->Count("Restore"), 1);
    EXPECT_EQ(s.a->Count("Commit"), 0);
    EXPECT_EQ(s.mouse->DragOwner(), nullptr);
    // No shown cell is accepted in every case. With the default argument any shown cell fails,
    // since it cannot equal null.
    if (s.world->showingBlock != nullptr) {
        EXPECT_EQ(static_cast<const void*>(s.world->showingBlock), stillHovered);
    }
    EXPECT_FALSE(s.panel->ActiveSelf());
}

struct MouseDragTest : ::testing::TestWithParam<Pointer> {
    DragScene s;
    // The scene's Down, Move and Up send events for this id, so the test bodies need not tell
    // mouse from touch.
    MouseDragTest() { s.pointer = GetParam().id; }

};

TEST_P(MouseDragTest, DragFollowsItsPointerAndDropsOnTheCellUnderIt) {
    s.Down(DragScene::PieceA());
    s.Frame();
    EXPECT_TRUE(s.a->holding);
    // The piece is asked for permission before its visuals begin. The log is compared whole, so an
    // extra or repeated step fails too.
    EXPECT_EQ(s.a->calls, (std::vector<std::string>{"CanBeginDrag", "Begin"}));
    EXPECT_EQ(s.mouse->DragOwner(), s.a);
    EXPECT_EQ(s.mouse->PointerId(), GetParam().id);
    EXPECT_EQ(s.world->showingBlock, nullptr) << "the piece itself is no cell";

    // The ghost is frontmost under the pointer, yet the cell is what is found.
    for (auto [x, y] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{0, 1}}) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        // The offset is off the cell's centre but inside its half size of 50. For cell (1, 0),
        // centred on (1100, 300), the pointer is at (1120, 270), so a follower that snapped to the
        // cell's centre would be noticed.
        s.Move(DragScene::Cell(x, y) + Vec2(20, -30));
        s.Frame();
        EXPECT_EQ(s.world->showingBlock, s.cells[x][y]);
        EXPECT_EQ(s.mouse->PointerPosition(), DragScene::Cell(x, y) + Vec2(20, -30));
        EXPECT_EQ(s.mouse->WorldPosition(), DragScene::Cell(x, y) + Vec2(20, -30));
    }
    nlohmann::json dump = s.mouse->DumpState();
    EXPECT_TRUE(dump["dragging"].get<bool>());
    EXPECT_EQ(dump["dragOwner"], "Canvas/PieceA");
    EXPECT_EQ(dump["pointerId"], GetParam().id);

    s.Up(DragScene::Cell(1, 0));
    s.Frame();
    // The visuals are restored before the commit, so the commit works on a piece that is already
    // back in place.
    EXPECT_EQ(s.a->calls, (std::vector<std::string>{"CanBeginDrag", "Begin", "Restore", "Commit"}));
    EXPECT_EQ(s.a->target, s.cells[1][0]);
    EXPECT_FALSE(s.a->holdingAtCommit) << "the commit sees the piece at rest";
    EXPECT_FALSE(s.a->holding);
    EXPECT_EQ(s.mouse->DragOwner(), nullptr);
    EXPECT_FALSE(s.mouse->DumpState()["dragging"].get<bool>());
}

TEST_P(MouseDragTest, OnlyActiveUncoveredSettledCellsOfTheBoardAreTargets) {
    struct Case {
        const char* what;
        Vec2 at;
        game::Block* expected;
        std::function<void()> before;  // just before the pointer gets there
    } cases[] = {
        {"a cell in play", DragScene::Cell(0, 1), s.cells[0][1], nullptr},
        {"a cell under the bar", DragScene::Cell(1, 1), nullptr, nullptr},
        {"a cell outside the region", DragScene::Cell(2, 0), nullptr, nullptr},
        {"a cell of another board", DragScene::OtherCell(), nullptr, nullptr},
        {"nothing", DragScene::Nothing(), nullptr, nullptr},
        {"a moving cell", DragScene::Cell(0, 0), nullptr,
         [this] {
             // Far off and slow: it stays under the pointer, still moving.
             game::Block* c = s.cells[0][0];
             // This case comes last because it leaves cell (0, 0) moving, and no later case may
             // rely on that cell.
             c->aimPosition = c->BoardPosition() + Vec2(0, 5000);
             c->StartMove(1000);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one scene, so the log is emptied to let the commit count start from zero
        // each time.
        s.a->calls.clear();
        // A cell that no case expects. Where null is expected, the commit itself must have written
        // it; a target left over from the case before cannot pass.
        s.a->target = s.cells[2][1];
        s.Down(DragScene::PieceA());
        s.Frame();
        // Runs after the press, so the cell starts to move while the drag is already under way.
        if (c.before) c.before();
        s.Move(c.at);
        s.Frame();
        EXPECT_EQ(s.world->showingBlock, c.expected) << "while dragging";
        s.Up(c.at);
        s.Frame();
        // A drop without a target is still the piece's to handle.
        EXPECT_EQ(s.a->Count("Commit"), 1);
        // Checked again because the commit reads the shown cell for itself, and the release could
        // have changed it after the last move.
        EXPECT_EQ(s.a->target, c.expected) << "at the release";
    }
}

TEST_P(MouseDragTest, OtherPiecesAndOtherPointersCannotTakeOrEndTheDrag) {
    s.Pick(DragScene::PieceA(), DragScene::Cell(0, 0));
    ASSERT_TRUE(s.a->holding);

    // Another finger on the other piece, then on the dragged piece itself,
    // then the mouse: each press is refused, each release ignored.
    struct Other {
        const char* what;
        // Fingers 7 and 8 are not among the tested pointers, so they are strangers to the drag in
        // every run.
        int finger;  // -1: the mouse
        Vec2 at;
    } others[] = {
        {"finger on B", 7, DragScene::PieceB()},
        {"finger on A", 8, DragScene::PieceA()},
        {"mouse on B", -1, DragScene::PieceB()},
    };
    for (const Other& o : others) {
        // When the mouse carries the piece, the mouse case would press and release the drag's own
        // pointer, so it is left out.
        if (o.finger == GetParam().id) continue;
        SCOPED_TRACE(o.what);
        auto type = [&](InputEventType m, InputEventType t) { return o.finger < 0 ? m : t; };
        s.fx.Inject(type(InputEventType::MouseDown, InputEventType::TouchDown), o.at, 0, o.finger);
        s.Frame();
        // The foreign release happens over cell (1, 0), while the drag stays over (0, 0). If other
        // pointers could steer the drag, the shown cell below would change.
        s.fx.Inject(type(InputEventType::MouseUp, InputEventType::TouchUp), DragScene::Cell(1, 0), 0, o.finger);
        s.Frame();
        EXPECT_TRUE(s.a->holding);
        EXPECT_FALSE(s.b->holding);
        EXPECT_EQ(s.b->Count("Begin"), 0);
        EXPECT_EQ(s.a->Count("Begin"), 1);
        EXPECT_EQ(s.a->Count("Restore"), 0);
        EXPECT_EQ(s.mouse->DragOwner(), s.a);
        EXPECT_EQ(s.world->showingBlock, s.cells[0][0]);
    }

    // The owner lets go over a cell it never moved to, so the target has to come from the position
    // of the release.
    s.Up(DragScene::Cell(0, 1));
    s.Frame();
    EXPECT_EQ(s.a->Count("Commit"), 1);
    EXPECT_EQ(s.a->target, s.cells[0][1]);
}

// Each case builds its own scene, so a stopped clock or a lost focus cannot leak into the next.
struct MouseInterruptionTest : ::testing::TestWithParam<Pointer> {};

// Something that must end a drag without a drop, set while the pointer is held.
struct Interruption {
    const char* what;
    // Both functions get the scene as an argument, because the list is built before any scene
    // exists. Some change the state at once; the focus and pause cases only queue an event, which
    // the next frame plays.
    std::function<void(DragScene&)> set;
    // Puts the scene back in order, so that the test can show a new drag working afterwards.
    std::function<void(DragScene&)> undo;
};

std::vector<Interruption> Interruptions() {
    return {
        {"a menu opens", [](DragScene& s) { s.world->openMenu = s.menu; }, [](DragScene& s) { s.world->openMenu = nullptr; }},
        {"time stops", [](DragScene& s) { s.fx.engine.time().timeScale = 0; },
         [](DragScene& s) { s.fx.engine.time().timeScale = 1; }},
        {"the game is lost", [](DragScene& s) { s.world->dead = true; }, [](DragScene& s) { s.world->dead = false; }},
        {"a save is applied", [](DragScene& s) { s.world->loading = true; }, [](DragScene& s) { s.world->loading = false; }},
        {"the piece is disabled", [](DragScene& s) { s.a->SetActive(false); }, [](DragScene& s) { s.a->SetActive(true); }},
        {"the follower is disabled", [](DragScene& s) { s.mouse->SetActive(false); },
         [](DragScene& s) { s.mouse->SetActive(true); }},
        {"focus is lost", [](DragScene& s) { s.fx.Inject(InputEventType::FocusLost, {}); },
         [](DragScene& s) { s.fx.Inject(InputEventType::FocusGained, {}); }},
        {"the application is paused", [](DragScene& s) { s.fx.Inject(InputEventType::Paused, {}); },
         [](DragScene& s) { s.fx.Inject(InputEventType::Resumed, {}); }},
    };
}

TEST_P(MouseInterruptionTest, CancelsTheDragAtTheNextFrame) {
    for (const Interruption& i : Interruptions()) {
        SCOPED_TRACE(i.what);
        DragScene s;
        s.pointer = GetParam().id;
        s.Pick(DragScene::PieceA(), DragScene::Cell(0, 0));
        ASSERT_EQ(s.world->showingBlock, s.cells[0][0]);
        // Shown by hand, because a panel that was hidden all along would say nothing about whether
        // the cancel hides it.
        s.panel->SetActive(true);
        i.set(s);
        s.Frame();
        ExpectCancelled(s);
        // The late release finds no drag; afterwards a new drag works as ever.
        s.Up(DragScene::Cell(0, 0));
        // The release is played while the interruption still holds, so it cannot be taken as a
        // drop once things are back to normal.
        s.Frame();
        i.undo(s);
        // Plays the queued focus or resume event before the next press.
        s.Frame();
        EXPECT_EQ(s.a->Count("Commit"), 0);
        s.Pick(DragScene::PieceA(), DragScene::Cell(1, 0));
        s.Up(DragScene::Cell(1, 0));
        s.Frame();
        // The log still covers both drags, so a count of 1 means that only the second one dropped.
        EXPECT_EQ(s.a->Count("Commit"), 1);
        EXPECT_EQ(s.a->target, s.cells[1][0]);
    }
}

TEST_P(MouseInterruptionTest, InTheFrameOfTheReleaseCancelsTheDrop) {
    for (const Interruption& i : Interruptions()) {
        SCOPED_TRACE(i.what);
        DragScene s;
        s.pointer = GetParam().id;
        s.Pick(DragScene::PieceA(), DragScene::Cell(0, 0));
        s.panel->SetActive(true);
        // Set before the release is queued, and no frame runs in between. Both fall into the same
        // frame, and the interruption must win over the drop.
        i.set(s);
        s.Up(DragScene::Cell(0, 0));
        s.Frame();
        // The mouse's release arrives after a focus loss and finds the cell under it again.
        ExpectCancelled(s, s.pointer < 0 ? s.cells[0][0] : nullptr);
    }
}

auto PointerName = [](const auto& info) { return std::string(info.param.name); };
INSTANTIATE_TEST_SUITE_P(Pointers, MouseDragTest, ::testing::ValuesIn(kPointers), PointerName);
INSTANTIATE_TEST_SUITE_P(Pointers, MouseInterruptionTest, ::testing::ValuesIn(kPointers), PointerName);

TEST(MouseTest, CancelledTouchEndsTheDragWithoutADrop) {
    DragScene s;
    s.pointer = 1;
    s.Pick(DragScene::PieceA(), DragScene::Cell(0, 0));
    // The last argument is the finger and has to match the scene's pointer, or the event would
    // belong to a touch that holds nothing.
    s.fx.Inject(InputEventType::TouchCancel, DragScene::Cell(0, 0), 0, 1);
    s.Frame();
    ExpectCancelled(s);
}

TEST(MouseTest, FollowerCancelsOnFocusLossAndPauseWhateverThePieceDoes) {
    for (InputEventType lost : {InputEventType::FocusLost, InputEventType::Paused}) {
        DragScene s;
        // The piece now ignores both events, so the cancel can only come from the follower's side.
        s.a->ignoreFocusAndPause = true;
        s.Pick(DragScene::PieceA(), DragScene::Cell(0, 0));
        s.fx.Inject(lost, {});
        s.Frame();
        EXPECT_FALSE(s.a->holding);
        EXPECT_EQ(s.a->Count("Restore"), 1);
        EXPECT_EQ(s.mouse->DragOwner(), nullptr);
    }
}

TEST(MouseTest, RightAndMiddleButtonsNeitherStartNorEndADrag) {
    DragScene s;
    for (int button : {1, 2}) {
        // The third argument is the button, 0 being the left one. A full press and release on the
        // piece must not even ask it whether a drag may begin.
        s.fx.Inject(InputEventType::MouseDown, DragScene::PieceA(), button);
        s.Frame();
        s.fx.Inject(InputEventType::MouseUp, DragScene::PieceA(), button);
        s.Frame();
    }
    EXPECT_TRUE(s.a->calls.empty());
    EXPECT_EQ(s.mouse->DragOwner(), nullptr);

    s.Pick(DragScene::PieceA(), DragScene::Cell(0, 0));
    // The event also carries the mouse to cell (1, 0). The shown cell therefore follows although
    // the button itself is ignored.
    s.fx.Inject(InputEventType::MouseDown, DragScene::Cell(1, 0), 1);
    s.Frame();
    s.fx.Inject(InputEventType::MouseUp, DragScene::Cell(1, 0), 1);
    s.Frame();
    EXPECT_TRUE(s.a->holding);
    EXPECT_EQ(s.a->Count("Commit"), 0);
    EXPECT_EQ(s.world->showingBlock, s.cells[1][0]) << "the left button still carries the piece";
    // With the button left at its default this is the left button's release, the one that drops
    // the piece.
    s.fx.Inject(InputEventType::MouseUp, DragScene::Cell(1, 0));
    s.Frame();
    EXPECT_EQ(s.a->target, s.cells[1][0]);
}

TEST(MouseTest, PressGoesThroughTheShownPanelAndHidesIt) {
    DragScene s;
    // Brings the follower to the piece first, since the panel hangs on the follower and has to
    // cover the spot that is pressed.
    s.fx.Inject(InputEventType::MouseMove, DragScene::PieceA());
    s.Frame();
    s.panel->SetActive(true);
    s.Frame();
    // The panel lies over piece A and the follower sits on it.
    ASSERT_TRUE(s.panel->WorldRect().Contains(DragScene::PieceA()));
    s.Down(DragScene::PieceA());
    s.Frame();
    EXPECT_TRUE(s.a->holding);
    EXPECT_FALSE(s.panel->ActiveSelf());
}

TEST(MouseTest, BeginIsRefusedWhileTheFollowerIsOff) {
    DragScene s;
    // Switched off before the press, unlike the interruption case, where the follower goes off
    // during a drag.
    s.mouse->SetActive(false);
    s.Down(DragScene::PieceA());
    s.Frame();
    EXPECT_FALSE(s.a->holding);
    EXPECT_EQ(s.a->Count("Begin"), 0);
    EXPECT_EQ(s.mouse->DragOwner(), nullptr);
}

// The panel, 400 x 200 and centred on the follower, is kept inside the
// visible rectangle: the safe area, and an enclosing safe-area frame.
TEST(MouseTest, PanelIsPushedBackInsideTheVisibleRectangle) {
    // The panel reaches 200 to each side and 100 up and down. With a right limit of 1800 the
    // follower stops at 1600, with a left limit of 120 at 320, and in the corner at (1720, 980).
    // In the 300 wide area the panel at 120 overhangs by 80 on the left and 20 on the right, and
    // 120 + 80 - 20 gives 180. In the frame cases the limit is the right edge of a 1920 wide frame
    // centred in the safe width: 2160 of 2400 gives 1960, and 1960 of 2000 gives 1760.
    struct Case {
        const char* what;
        int width, height;
        Rect safe;
        bool fitter;
        bool shown;
        Vec2 pointer;
        Vec2 expected;  // where the follower ends up
    } cases[] = {
        {"near no edge", 1920, 1080, {0, 0, 1920, 1080}, false, true, {960, 540}, {960, 540}},
        {"right edge with a notch", 1920, 1080, {0, 0, 1800, 1080}, false, true, {1750, 540}, {1600, 540}},
        {"left edge with a notch", 1920, 1080, {120, 0, 1800, 1080}, false, true, {150, 540}, {320, 540}},
        {"top and right corner", 1920, 1080, {0, 0, 1920, 1080}, false, true, {1900, 1050}, {1720, 980}},
        {"bottom edge", 1920, 1080, {0, 0, 1920, 1080}, false, true, {960, 20}, {960, 100}},
        {"panel wider than the safe area", 1920, 1080, {0, 0, 300, 1080}, false, true, {120, 540}, {180, 540}},
        {"hidden panel is not pushed", 1920, 1080, {0, 0, 1800, 1080}, false, false, {1750, 540}, {1750, 540}},
        {"inside a safe-area frame", 2400, 1080, {0, 0, 2400, 1080}, true, true, {2100, 540}, {1960, 540}},
        {"safe-area frame on a notched screen", 2400, 1080, {0, 0, 2000, 1080}, true, true, {2100, 540}, {1760, 540}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The screen size differs between cases, so each one builds its own engine. There is no
        // world, ghost or piece here; the follower is given only its panel.
        testing_support::HeadlessFixture fx(c.width, c.height);
        fx.platform.SetSafeArea(c.safe);
        engine::Node* parent = fx.engine.SceneRoot().Add<engine::Node>("Canvas");
        // The frame goes between the canvas and the overlay, so that the follower finds it among
        // its parents.
        if (c.fitter) parent = parent->Add<game::SafeAreaFitter>();
        engine::Node* overlay = parent->Add<engine::Node>("Overlay");
        overlay->SetStretch();
        auto* mouse = overlay->Add<game::Mouse>();
        engine::Node* panel = mouse->Add<engine::Node>("Information");
        panel->sizeDelta = {400, 200};
        panel->SetActive(c.shown);
        mouse->information = panel;
        fx.Inject(InputEventType::MouseMove, c.pointer);
        fx.Frame();
        fx.Frame();  // the frame lays itself out at its first late step
        Vec2 at = mouse->WorldPosition();
        // Compared with a small tolerance because the layout is computed in floating point.
        EXPECT_NEAR(at.x, c.expected.x, 0.01);
        EXPECT_NEAR(at.y, c.expected.y, 0.01);
    }
}

TEST(MouseTest, FollowerTracksTheLastFingerOnATouchScreen) {
    DragScene s;
    s.fx.Inject(InputEventType::TouchDown, DragScene::Nothing(), 0, 0);
    s.Frame();
    EXPECT_EQ(s.mouse->WorldPosition(), DragScene::Nothing());
    s.fx.Inject(InputEventType::TouchUp, DragScene::Nothing(), 0, 0);
    // The second frame runs with no finger down, so a follower that jumped away after the lift
    // would be caught.
    s.Frame(2);
    EXPECT_EQ(s.mouse->WorldPosition(), DragScene::Nothing()) << "stays where the finger was lifted";
    // A later mouse move takes the follower over again; the lifted finger does not hold it in
    // place.
    s.fx.Inject(InputEventType::MouseMove, {700, 200});
    s.Frame();
    EXPECT_EQ(s.mouse->WorldPosition(), Vec2(700, 200));
}

}  // namespace
