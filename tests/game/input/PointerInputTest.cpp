#include "game/input/PointerInput.h"

#include <gtest/gtest.h>

#include "support/HeadlessFixture.h"

namespace {

using engine::InputEventType;
using engine::Vec2;
using game::PointerHoldTracker;
using game::PointerInput;

// Raw input is read after each frame, as a per-frame step would read it.
struct PointerInputTest : ::testing::Test {
    testing_support::HeadlessFixture fx;
    const engine::Input& input() { return fx.engine.input(); }
    void Touch(InputEventType type, Vec2 at, int finger) { fx.Inject(type, at, 0, finger); }
    void Mouse(InputEventType type, Vec2 at, int button = 0) { fx.Inject(type, at, button); }
};

TEST_F(PointerInputTest, MouseReportsItsPositionHeldOrNot) {
    Vec2 p;
    Mouse(InputEventType::MouseMove, {300, 200});
    fx.Frame();
    EXPECT_FALSE(PointerInput::TryGetHeldPosition(input(), -1, p));
    EXPECT_EQ(p, Vec2(300, 200));

    Mouse(InputEventType::MouseDown, {310, 220});
    fx.Frame();
    EXPECT_TRUE(PointerInput::TryGetHeldPosition(input(), -1, p));
    EXPECT_EQ(p, Vec2(310, 220));

    // The right button is not the pointer -1, nor any finger.
    Mouse(InputEventType::MouseUp, {320, 230});
    Mouse(InputEventType::MouseDown, {320, 230}, 1);
    fx.Frame();
    EXPECT_FALSE(PointerInput::TryGetHeldPosition(input(), -1, p));
    EXPECT_EQ(p, Vec2(320, 230));
    for (int other : {-2, -3}) {
        SCOPED_TRACE(other);
        EXPECT_FALSE(PointerInput::TryGetHeldPosition(input(), other, p));
        EXPECT_FALSE(PointerInput::WasCanceled(input(), other));
    }
}

TEST_F(PointerInputTest, FingerIsHeldUntilItEndsOrIsCancelled) {
    Mouse(InputEventType::MouseMove, {5, 6});
    Touch(InputEventType::TouchDown, {100, 100}, 2);
    Touch(InputEventType::TouchDown, {900, 500}, 4);
    fx.Frame();

    struct Step {
        const char* what;
        bool nextFrame;       // false: read the frame of the press itself
        InputEventType type;  // for finger 2; MouseMove injects nothing
        Vec2 at;
        bool held;
        Vec2 position;
        bool canceled;
    } steps[] = {
        {"began", false, InputEventType::MouseMove, {}, true, {100, 100}, false},
        {"stationary", true, InputEventType::MouseMove, {}, true, {100, 100}, false},
        {"moved", true, InputEventType::TouchMove, {150, 120}, true, {150, 120}, false},
        {"cancelled", true, InputEventType::TouchCancel, {160, 130}, false, {160, 130}, true},
        {"gone the frame after", true, InputEventType::MouseMove, {}, false, {5, 6}, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.type != InputEventType::MouseMove) Touch(s.type, s.at, 2);
        if (s.nextFrame) fx.Frame();
        Vec2 p;
        EXPECT_EQ(PointerInput::TryGetHeldPosition(input(), 2, p), s.held);
        EXPECT_EQ(p, s.position);
        EXPECT_EQ(PointerInput::WasCanceled(input(), 2), s.canceled);
        // The other finger is untouched by all of this.
        EXPECT_TRUE(PointerInput::TryGetHeldPosition(input(), 4, p));
        EXPECT_EQ(p, Vec2(900, 500));
    }

    Touch(InputEventType::TouchUp, {910, 510}, 4);
    fx.Frame();
    Vec2 p;
    EXPECT_FALSE(PointerInput::TryGetHeldPosition(input(), 4, p));
    EXPECT_EQ(p, Vec2(910, 510));
    EXPECT_FALSE(PointerInput::WasCanceled(input(), 4));
}

TEST_F(PointerInputTest, MouseIsNeverCancelled) {
    Mouse(InputEventType::MouseDown, {10, 10});
    Touch(InputEventType::TouchDown, {10, 10}, 0);
    fx.Frame();
    fx.Inject(InputEventType::FocusLost, {});
    fx.Frame();
    // Focus loss takes every touch away, but a mouse button is only released.
    EXPECT_TRUE(PointerInput::WasCanceled(input(), 0));
    EXPECT_FALSE(PointerInput::WasCanceled(input(), -1));
    Vec2 p;
    EXPECT_FALSE(PointerInput::TryGetHeldPosition(input(), -1, p));
}

TEST_F(PointerInputTest, TrackerCountsFromTheFrameAfterPickup) {
    PointerHoldTracker t;
    EXPECT_FALSE(t.pointer.has_value());
    EXPECT_EQ(t.Elapsed(), 0);

    Touch(InputEventType::TouchDown, {50, 50}, 1);
    fx.Frame();
    EXPECT_EQ(t.Tick(input(), 0.02f), 0);
    EXPECT_EQ(t.pointer, 1);
    fx.Frame();
    EXPECT_FLOAT_EQ(t.Tick(input(), 0.02f), 0.02f);
    // Stationary still counts as held; the time follows what the owner passes.
    fx.Frame();
    EXPECT_FLOAT_EQ(t.Tick(input(), 0.5f), 0.52f);
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.52f);

    Touch(InputEventType::TouchUp, {50, 50}, 1);
    fx.Frame();
    EXPECT_EQ(t.Tick(input(), 0.02f), 0);
    EXPECT_FALSE(t.pointer.has_value());
    EXPECT_EQ(t.Elapsed(), 0);

    // A new press starts again from 0.
    Touch(InputEventType::TouchDown, {50, 50}, 1);
    fx.Frame();
    EXPECT_EQ(t.Tick(input(), 0.02f), 0);
    fx.Frame();
    EXPECT_FLOAT_EQ(t.Tick(input(), 0.25f), 0.25f);

    t.Reset();
    EXPECT_FALSE(t.pointer.has_value());
    EXPECT_EQ(t.Elapsed(), 0);
    // After a reset the finger still down is not picked up again.
    fx.Frame();
    EXPECT_EQ(t.Tick(input(), 0.02f), 0);
    EXPECT_FALSE(t.pointer.has_value());
}

TEST_F(PointerInputTest, TrackerPicksOnlyPointersThatGoDownWhileTicked) {
    PointerHoldTracker t;
    // A finger already down before the first tick is never picked up.
    Touch(InputEventType::TouchDown, {50, 50}, 0);
    fx.Frame();
    fx.Frame();
    EXPECT_EQ(t.Tick(input(), 0.02f), 0);
    EXPECT_FALSE(t.pointer.has_value());

    // While a finger is on the screen a mouse press is not picked up.
    Mouse(InputEventType::MouseDown, {60, 60});
    fx.Frame();
    EXPECT_EQ(t.Tick(input(), 0.02f), 0);
    EXPECT_FALSE(t.pointer.has_value());

    // Two fingers in one frame: the first in the engine's order wins and
    // keeps the tracker while it is held.
    Touch(InputEventType::TouchDown, {70, 70}, 3);
    Touch(InputEventType::TouchDown, {80, 80}, 5);
    fx.Frame();
    t.Tick(input(), 0.02f);
    EXPECT_EQ(t.pointer, 3);
    Touch(InputEventType::TouchUp, {80, 80}, 5);
    fx.Frame();
    EXPECT_FLOAT_EQ(t.Tick(input(), 0.02f), 0.02f);
    EXPECT_EQ(t.pointer, 3);
}

TEST_F(PointerInputTest, TrackerPicksTheMouseOnlyInTheFrameItGoesDown) {
    PointerHoldTracker t;
    Mouse(InputEventType::MouseDown, {60, 60});
    fx.Frame();
    fx.Frame();
    EXPECT_EQ(t.Tick(input(), 0.02f), 0);
    EXPECT_FALSE(t.pointer.has_value()) << "a button held from before is not a new press";

    Mouse(InputEventType::MouseUp, {60, 60});
    fx.Frame();
    Mouse(InputEventType::MouseDown, {60, 60});
    fx.Frame();
    EXPECT_EQ(t.Tick(input(), 0.02f), 0);
    EXPECT_EQ(t.pointer, -1);
    // One second of holding needs frames after the pickup that add up to it.
    for (int i = 0; i < 50; ++i) {
        fx.Frame();
        t.Tick(input(), 0.02f);
    }
    EXPECT_NEAR(t.Elapsed(), 1.0f, 1e-4);

    // The right button does not end a left-button hold.
    Mouse(InputEventType::MouseDown, {60, 60}, 1);
    Mouse(InputEventType::MouseUp, {60, 60}, 1);
    fx.Frame();
    EXPECT_GT(t.Tick(input(), 0.02f), 1.0f);
    Mouse(InputEventType::MouseUp, {60, 60});
    fx.Frame();
    EXPECT_EQ(t.Tick(input(), 0.02f), 0);
    EXPECT_FALSE(t.pointer.has_value());
}

}  // namespace
