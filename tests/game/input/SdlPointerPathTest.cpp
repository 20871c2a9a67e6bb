// Real SDL mouse and finger events, pushed into SDL's own queue, reach a
// drag through the SDL platform's translation and the engine's event path.
// SDL's dummy video and audio drivers stand in for a display and a sound card.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "DragScene.h"
#include "game/GameConfig.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "support/EnvGuard.h"

namespace {

using drag_test::TestPiece;
using engine::Vec2;

// Positions in this test rest on this size: finger coordinates are divided by it, and the scene's
// centre (960, 540) and the y flip (1080 - 780 = 300) follow from it.
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// The environment guards are declared before the platform, so both driver variables are set before
// SetUp opens SDL and are put back only after the platform is destroyed. The engine is built on
// the platform and is declared after it, so it goes first.
struct SdlPointerPathTest : ::testing::Test {
    testing_support::EnvGuard video{"SDL_VIDEODRIVER", "dummy"};
    testing_support::EnvGuard audio{"SDL_AUDIODRIVER", "dummy"};
    std::unique_ptr<game::World> world = std::make_unique<game::World>();
    engine::SdlPlatform platform;
    std::unique_ptr<engine::Engine> engine;
    // These three do not own what they point to. They are filled from the scene in SetUp and stay
    // null when it skips.
    TestPiece* piece = nullptr;
    game::Block* cell = nullptr;
    game::Mouse* mouse = nullptr;

    // Window coordinates: origin top left.
    static constexpr Vec2 kPiece{300, 780};  // screen (300, 300)
    // Same height as kPiece, so a drag between the two changes x only.
    static constexpr Vec2 kCell{1000, 780};  // screen (1000, 300)

    void SetUp() override {
        std::string error;
        engine::SdlPlatformConfig config;
        config.width = kWidth;
        config.height = kHeight;
        config.renderer = "software";
        config.title = game::GameConfig().windowTitle;
        // A skip here leaves SetUp before the engine exists. The test body does not run, but
        // TearDown still does, and resetting the empty engine pointer does nothing.
        if (!platform.Open(config, error)) GTEST_SKIP() << "no SDL dummy display: " << error;
        ASSERT_EQ(platform.ScreenSize(), Vec2(kWidth, kHeight));
        engine = std::make_unique<engine::Engine>(platform, game::GameConfig(), 1);
        engine::Node* canvas = engine->SceneRoot().Add<engine::Node>("Canvas");
        world->wideLimit = world->hightLimit = 5;
        piece = canvas->Add<TestPiece>("Piece");
        piece->world = world.get();
        // The position is an offset from the canvas centre: (300, 300) - (960, 540) = (-660,
        // -240). With a size of 100 the piece spans 250 to 350 on both axes, around kPiece.
        piece->SetCentered(Vec2(300, 300) - Vec2(960, 540), {100, 100});
        piece->AddImage();
        cell = canvas->Add<game::Block>("Cell");
        cell->world = world.get();
        cell->SetCentered(Vec2(1000, 300) - Vec2(960, 540), {100, 100});
        cell->AddImage();
        engine::Node* overlay = canvas->Add<engine::Node>("Overlay");
        overlay->SetStretch();
        mouse = overlay->Add<game::Mouse>();
        world->mouse = mouse;
        // One frame runs with the scene complete and before a test pushes any event.
        engine->RunFrame();
    }
    void TearDown() override { engine.reset(); }

    static void PushMouse(Uint32 type, Vec2 at, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so only the member that matches the type is filled.
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = static_cast<Sint32>(at.x);
            e.motion.y = static_cast<Sint32>(at.y);
        } else {
            e.button.which = which;
            e.button.button = button;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = static_cast<Sint32>(at.x);
            e.button.y = static_cast<Sint32>(at.y);
        }
        // SDL_PushEvent gives 1 when the event is queued, 0 when it is filtered out and a negative
        // value on error. A failed ASSERT leaves only this helper; the calling test goes on,
        // marked as failed.
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    static void PushFinger(Uint32 type, SDL_FingerID finger, Vec2 at) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 7;
        e.tfinger.fingerId = finger;
        // SDL finger positions are fractions of the window, not pixels: kPiece becomes 300 / 1920
        // = 0.15625 and 780 / 1080, about 0.722.
        e.tfinger.x = at.x / kWidth;
        e.tfinger.y = at.y / kHeight;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
};

TEST_F(SdlPointerPathTest, LeftMouseButtonDragsAndDropsOthersDoNot) {
    PushMouse(SDL_MOUSEBUTTONDOWN, kPiece, SDL_BUTTON_RIGHT);
    PushMouse(SDL_MOUSEBUTTONUP, kPiece, SDL_BUTTON_RIGHT);
    // Mouse events SDL makes up from touches are not the mouse.
    PushMouse(SDL_MOUSEBUTTONDOWN, kPiece, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
    engine->RunFrame();
    EXPECT_TRUE(piece->calls.empty());

    PushMouse(SDL_MOUSEBUTTONDOWN, kPiece);
    engine->RunFrame();
    EXPECT_TRUE(piece->holding);
    EXPECT_EQ(mouse->PointerId(), -1);
    EXPECT_EQ(mouse->PointerPosition(), Vec2(300, 300)) << "y flipped to the bottom-left origin";
    // The move gets its own frame, so the highlighted cell can be checked while the button is
    // still down.
    PushMouse(SDL_MOUSEMOTION, kCell);
    engine->RunFrame();
    EXPECT_EQ(world->showingBlock, cell);
    PushMouse(SDL_MOUSEBUTTONUP, kCell);
    engine->RunFrame();
    EXPECT_EQ(piece->Count("Commit"), 1);
    EXPECT_EQ(piece->target, cell);
}

TEST_F(SdlPointerPathTest, FingerDragsAndASecondFingerLeavesItRunning) {
    PushFinger(SDL_FINGERDOWN, 1001, kPiece);
    engine->RunFrame();
    EXPECT_TRUE(piece->holding);
    EXPECT_EQ(mouse->PointerId(), 0) << "the first finger down is finger 0";
    PushFinger(SDL_FINGERMOTION, 1001, kCell);
    PushFinger(SDL_FINGERDOWN, 2002, kPiece);
    engine->RunFrame();
    EXPECT_EQ(world->showingBlock, cell);
    // The second finger lifts over the cell, where a release by the dragging finger would commit,
    // so a mix-up of the two would end the hold here.
    PushFinger(SDL_FINGERUP, 2002, kCell);
    engine->RunFrame();
    EXPECT_TRUE(piece->holding);
    EXPECT_EQ(piece->Count("Begin"), 1);
    PushFinger(SDL_FINGERUP, 1001, kCell);
    engine->RunFrame();
    EXPECT_EQ(piece->Count("Commit"), 1);
    EXPECT_EQ(piece->target, cell);
}

TEST_F(SdlPointerPathTest, WindowLosingFocusCancelsAMouseDrag) {
    PushMouse(SDL_MOUSEBUTTONDOWN, kPiece);
    engine->RunFrame();
    PushMouse(SDL_MOUSEMOTION, kCell);
    engine->RunFrame();
    // The drag is already over the cell and no button release is pushed, so the focus loss alone
    // has to end it, without a commit.
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    engine->RunFrame();
    EXPECT_FALSE(piece->holding);
    EXPECT_EQ(piece->Count("Commit"), 0);
    EXPECT_EQ(world->showingBlock, nullptr);
}

}  // namespace
