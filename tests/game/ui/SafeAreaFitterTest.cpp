/*
 * Checks how a 1920 x 1080 reference frame is fitted into the part of the screen that is safe to
 * draw on. The first two tests call the static calculations directly; the others put a fitter
 * under a canvas, run a frame and read back its rectangle in screen pixels.
 */
#include "game/ui/SafeAreaFitter.h"

#include <gtest/gtest.h>

#include "support/HeadlessFixture.h"

namespace {

using engine::Rect;
using engine::Vec2;
using game::SafeAreaFitter;

// A partial overlap is cut to the screen: x from -100 to 700 becomes 0 to 700, and y from 500 to
// 1400 becomes 500 to 1080, giving 700 x 580. When nothing usable is left, the whole screen is
// used instead.
TEST(SafeAreaFitterTest, ClampsTheSafeAreaToTheScreen) {
    struct Case {
        const char* what;
        Rect safe;
        Rect expected;
    } cases[] = {
        {"inside", {100, 50, 1000, 600}, {100, 50, 1000, 600}},
        {"partly off the left and top", {-100, 500, 800, 900}, {0, 500, 700, 580}},
        {"empty", {300, 300, 0, 0}, {0, 0, 1920, 1080}},
        {"inverted", {500, 500, -200, -200}, {0, 0, 1920, 1080}},
        {"wholly off screen", {3000, 0, 100, 100}, {0, 0, 1920, 1080}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SafeAreaFitter::ClampSafeArea({1920, 1080}, c.safe), c.expected);
    }
}

TEST(SafeAreaFitterTest, ContentRectIsTheLargestCentredReferenceFrame) {
    Rect wide = SafeAreaFitter::ContentRect({2400, 1080}, {0, 0, 2400, 1080});
    EXPECT_EQ(wide, Rect(240, 0, 1920, 1080));
    Rect small = SafeAreaFitter::ContentRect({1280, 720}, {0, 0, 1280, 720});
    EXPECT_NEAR(small.width, 1280, 1e-3);
    EXPECT_NEAR(small.height, 720, 1e-3);
    EXPECT_NEAR(small.x, 0, 1e-3);
    // The frame is centred in the safe area and not on the screen: 132 + 174 = 306, where the full
    // screen would give 240.
    Rect notch = SafeAreaFitter::ContentRect({2400, 1080}, {132, 0, 2268, 1080});
    EXPECT_NEAR(notch.x, 132 + (2268 - 1920) / 2.0f, 1e-3);
}

TEST(SafeAreaFitterTest, LaysTheContainerOverTheContentRectOnScreen) {
    struct Case {
        int w, h;
        Rect safe;
        Rect expected;  // screen pixels
    } cases[] = {
        {2400, 1080, {0, 0, 2400, 1080}, {240, 0, 1920, 1080}},
        {1280, 720, {0, 0, 1280, 720}, {0, 0, 1280, 720}},
        {1920, 1080, {0, 0, 1920, 1080}, {0, 0, 1920, 1080}},
        {1920, 1440, {0, 0, 1920, 1440}, {0, 180, 1920, 1080}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        // A new engine for each row, because the screen size is fixed when the fixture is built.
        testing_support::HeadlessFixture fx(c.w, c.h);
        fx.platform.SetSafeArea(c.safe);
        engine::Node* canvas = fx.engine.SceneRoot().Add<engine::Node>("Canvas");
        auto* fitter = canvas->Add<SafeAreaFitter>();
        fx.Frame();
        Rect r = fitter->WorldRect();
        EXPECT_NEAR(r.x, c.expected.x, 0.01);
        EXPECT_NEAR(r.y, c.expected.y, 0.01);
        EXPECT_NEAR(r.width, c.expected.width, 0.01);
        EXPECT_NEAR(r.height, c.expected.height, 0.01);
        ASSERT_TRUE(fitter->mask);
    }
}

TEST(SafeAreaFitterTest, RefreshFollowsASafeAreaChange) {
    testing_support::HeadlessFixture fx(2400, 1080);
    engine::Node* canvas = fx.engine.SceneRoot().Add<engine::Node>("Canvas");
    auto* fitter = canvas->Add<SafeAreaFitter>();
    fx.Frame();
    EXPECT_NEAR(fitter->WorldRect().x, 240, 0.01);
    fx.platform.SetSafeArea({400, 0, 2000, 1080});
    // No call to the fitter is needed; one frame picks up the new area. The spare width is 2000 -
    // 1920 = 80, half of it on each side, so x is 440.
    fx.Frame();
    EXPECT_NEAR(fitter->WorldRect().x, 400 + 40, 0.01);
}

}  // namespace
