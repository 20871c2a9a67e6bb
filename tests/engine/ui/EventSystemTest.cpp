/*
 * Checks how mouse and touch input becomes pointer events on nodes. Input is injected at screen
 * positions and handled when a frame runs; the event system finds the frontmost node that takes
 * hits there and sends it enter, down, up, click and exit. Probe nodes write what they receive
 * into a log, which the tests compare whole, so an extra event fails as surely as a missing one.
 * Raycast is also asked directly, without input, to check what covers, labels, groups and masks
 * let through.
 */
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/HeadlessFixture.h"

namespace {

using engine::InputEventType;
using engine::Node;
using engine::PointerEvent;
using engine::Vec2;

// Records every pointer event it is sent.
class Probe : public Node {
public:
    // Entries read "name:event:pointer". The mouse is pointer -1 and a touch has its finger's
    // number, so one log can hold several pointers.
    Probe(std::string name, std::vector<std::string>& log) : Node(std::move(name)), log_(log) {}
    bool HandlesPointer() const override { return true; }
    bool OnPointerEnter(PointerEvent& e) override { return Note("enter", e); }
    bool OnPointerExit(PointerEvent& e) override { return Note("exit", e); }
    bool OnPointerDown(PointerEvent& e) override { return Note("down", e); }
    bool OnPointerUp(PointerEvent& e) override { return Note("up", e); }
    bool OnPointerClick(PointerEvent& e) override { return Note("click", e); }

private:
    bool Note(const char* what, PointerEvent& e) {
        log_.push_back(Name() + ":" + what + ":" + std::to_string(e.pointerId));
        return true;
    }
    std::vector<std::string>& log_;
};

// Relative to the centre, A spans -500 to -300 across and B spans 300 to 500, both from -100 to
// 100 in height. The cover spans -350 to -250, so a point at -450 reaches A itself and one at -320
// meets the cover. The frame at the end of SetUp lets the new scene settle before any input
// arrives.
class EventSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        fx.engine.RegisterScene("T", [this](Node& root, engine::Engine&) {
            Node* canvas = root.Add<Node>("Canvas");
            a = canvas->Add<Probe>("A", log);
            a->SetCentered({-400, 0}, {200, 200});
            a->AddImage();
            b = canvas->Add<Probe>("B", log);
            b->SetCentered({400, 0}, {200, 200});
            b->AddImage();
            // A label over B that lets hits through, and a cover over A's right half that stops them.
            Node* label = b->Add<Node>("Label");
            label->SetStretch();
            label->AddText("B");
            cover = canvas->Add<Node>("Cover");
            cover->SetCentered({-300, 0}, {100, 200});
            cover->AddImage();
        });
        fx.engine.LoadSceneNow("T");
        fx.Frame();
    }
    // Screen pixels of a reference point relative to the centre.
    Vec2 At(float x, float y) { return {960 + x, 540 + y}; }

    std::vector<std::string> log;  // outlives the engine, whose teardown still logs
    testing_support::HeadlessFixture fx;
    Probe* a = nullptr;
    Probe* b = nullptr;
    Node* cover = nullptr;
};

// The node that was pressed keeps the pointer until the release: A gets the up although the mouse
// is over B. A click needs the press and the release on the same node, so neither gets one. The
// stop at the empty centre only sends the exit from A.
TEST_F(EventSystemTest, PressDragOverTwoObjectsAndReleaseClicksNothing) {
    fx.Inject(InputEventType::MouseMove, At(-450, 0));
    fx.Inject(InputEventType::MouseDown, At(-450, 0));
    fx.Frame();
    fx.Inject(InputEventType::MouseMove, At(0, 0));
    fx.Inject(InputEventType::MouseMove, At(400, 0));
    fx.Frame();
    fx.Inject(InputEventType::MouseUp, At(400, 0));
    fx.Frame();
    const std::vector<std::string> expected = {"A:enter:-1", "A:down:-1", "A:exit:-1", "B:enter:-1", "A:up:-1"};
    EXPECT_EQ(log, expected);
}

// There is no move before the press, so the press itself has to send the enter first. All of it
// happens in one frame, which shows that events queued together are handled one by one and in
// order.
TEST_F(EventSystemTest, PressAndReleaseOnOneObjectClicksIt) {
    fx.Inject(InputEventType::MouseDown, At(400, 50));
    fx.Inject(InputEventType::MouseUp, At(400, 50));
    fx.Frame();
    const std::vector<std::string> expected = {"B:enter:-1", "B:down:-1", "B:up:-1", "B:click:-1"};
    EXPECT_EQ(log, expected);
}

TEST_F(EventSystemTest, FrontmostGraphicTakesTheHitAndPassThroughLabelsDoNot) {
    EXPECT_EQ(fx.engine.events().Raycast(At(-450, 0)), a);
    EXPECT_EQ(fx.engine.events().Raycast(At(-320, 0)), cover) << "the cover is drawn after A";
    EXPECT_EQ(fx.engine.events().Raycast(At(400, 0)), b) << "the label does not catch hits";
    EXPECT_EQ(fx.engine.events().Raycast(At(0, 0)), nullptr);
    cover->SetActive(false);
    EXPECT_EQ(fx.engine.events().Raycast(At(-320, 0)), a);
}

// The last argument is the finger. A touch that ends also leaves the node, so an exit follows,
// unlike the mouse, which stays where it is. Finger 0 is cancelled and not lifted: it gets its up
// and exit but no click.
TEST_F(EventSystemTest, TouchesAreSeparatePointersWithTheirFingerIds) {
    fx.Inject(InputEventType::TouchDown, At(-450, 0), 0, 0);
    fx.Inject(InputEventType::TouchDown, At(400, 0), 0, 1);
    fx.Inject(InputEventType::TouchUp, At(400, 0), 0, 1);
    fx.Inject(InputEventType::TouchCancel, At(-450, 0), 0, 0);
    fx.Frame();
    const std::vector<std::string> expected = {"A:enter:0", "A:down:0", "B:enter:1", "B:down:1", "B:up:1",
                                               "B:click:1", "B:exit:1", "A:up:0",    "A:exit:0"};
    EXPECT_EQ(log, expected);
}

TEST_F(EventSystemTest, GroupThatDoesNotBlockLetsHitsThroughAndDisabledButtonsDoNotClick) {
    int clicks = 0;
    b->AddButton([&clicks] { ++clicks; });
    b->AddGroup().blocksRaycasts = false;
    // B's own image would take this hit, but the group switches off hits for the node it sits on,
    // and there is nothing behind B to take them instead.
    EXPECT_EQ(fx.engine.events().Raycast(At(400, 0)), nullptr);
    b->group->blocksRaycasts = true;
    // The group takes hits again but is not interactable, so the press lands on B and the button
    // still does not count a click. The same press and release count once the flag is back.
    b->group->interactable = false;
    fx.Inject(InputEventType::MouseDown, At(400, 0));
    fx.Inject(InputEventType::MouseUp, At(400, 0));
    fx.Frame();
    EXPECT_EQ(clicks, 0);
    b->group->interactable = true;
    fx.Inject(InputEventType::MouseDown, At(400, 0));
    fx.Inject(InputEventType::MouseUp, At(400, 0));
    fx.Frame();
    EXPECT_EQ(clicks, 1);
}

// The window spans -50 to 50 across and Big inside it -200 to 200. A point at 150 is within Big
// but outside the mask, where nothing of Big is drawn, so it must not be hit either.
TEST_F(EventSystemTest, MaskClipsHitsOutsideItsRectangle) {
    Node* canvas = fx.engine.Find("Canvas");
    Node* window = canvas->Add<Node>("Window");
    window->SetCentered({0, 300}, {100, 100});
    window->mask = std::make_unique<engine::Mask>();
    Node* big = window->Add<Probe>("Big", log);
    big->SetCentered({0, 0}, {400, 400});
    big->AddImage();
    fx.Frame();
    EXPECT_EQ(fx.engine.events().Raycast(At(0, 300)), big);
    EXPECT_EQ(fx.engine.events().Raycast(At(150, 300)), nullptr);
}

// The frame after Destroy frees A while the mouse button is still down. The event system has to
// forget it by then, as sending the up would reach a deleted node; the log shows neither an up nor
// an exit.
TEST_F(EventSystemTest, DestroyedPressTargetGetsNoFurtherEvents) {
    fx.Inject(InputEventType::MouseDown, At(-450, 0));
    fx.Frame();
    a->Destroy();
    fx.Frame();
    fx.Inject(InputEventType::MouseUp, At(-450, 0));
    fx.Frame();
    const std::vector<std::string> expected = {"A:enter:-1", "A:down:-1"};
    EXPECT_EQ(log, expected);
}

}  // namespace
