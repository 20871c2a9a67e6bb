/*
 * Drives an immediate-mode button through a headless engine and counts what its return value
 * reports. A node added to the scene root draws the button in its OnGUI pass, and pointer events
 * are injected in pairs with a frame run after each press and each release. The rectangle is given
 * from the top of the screen while pointer positions are y-up, so the test converts between the
 * two.
 */
#include "engine/ui/ImmediateGui.h"

#include <gtest/gtest.h>

#include "support/HeadlessFixture.h"

namespace {

// Asks for one retry-style button on every pass and counts its clicks.
class RetryPanel : public engine::Node {
public:
    int clicks = 0;
    void OnGUI(engine::ImmediateGui& gui) override {
        if (gui.Button({860, 500, 200, 80}, "重试 Retry")) ++clicks;
    }
};

TEST(ImmediateGuiTest, AClickNeedsPressAndReleaseOnTheButton) {
    testing_support::HeadlessFixture fx;
    auto* panel = fx.engine.SceneRoot().Add<RetryPanel>();
    fx.Frame();
    // One button yields one draw command, which also proves that the GUI pass ran before any click
    // is tried.
    ASSERT_EQ(fx.engine.gui().Commands().size(), 1u);
    // The button spans y 500..580 from the top: 500..580 below the top edge of 1080.
    engine::Vec2 inside{960, 1080 - 540}, outside{100, 100};
    struct Case {
        const char* what;
        engine::Vec2 down, up;
        int clicks;
    } cases[] = {
        {"press and release inside", inside, inside, 1},
        {"press outside, release inside", outside, inside, 0},
        {"press inside, release outside", inside, outside, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same panel serves all the cases, so the count starts again at zero for each.
        panel->clicks = 0;
        fx.Inject(engine::InputEventType::MouseMove, c.down);
        fx.Inject(engine::InputEventType::MouseDown, c.down);
        // Running a frame here lets the GUI see the press before the release arrives in the next
        // pass.
        fx.Frame();
        fx.Inject(engine::InputEventType::MouseMove, c.up);
        fx.Inject(engine::InputEventType::MouseUp, c.up);
        fx.Frame();
        EXPECT_EQ(panel->clicks, c.clicks);
    }
    // The last mouse case left the count at 0, so the 1 expected below comes from the touch alone.
    fx.Inject(engine::InputEventType::TouchDown, inside, 0, 0);
    fx.Frame();
    fx.Inject(engine::InputEventType::TouchUp, inside, 0, 0);
    fx.Frame();
    EXPECT_EQ(panel->clicks, 1) << "a finger clicks too";
}

}  // namespace
