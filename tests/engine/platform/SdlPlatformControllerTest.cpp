// Game controllers through SDL's own path: a virtual controller (SDL's
// virtual joystick, a GameController with SDL's automatic mapping) is plugged
// in, pressed and pulled out, and the SDL platform delivers the engine's
// controller events.
// SDL's dummy video driver stands in for a display; its window never has the
// focus, so SDL is told to pass the controller's events on without it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/scene/Engine.h"
#include "game/GameConfig.h"
#include "support/EnvGuard.h"
#include "testkit/engine/platform/VirtualController.h"

namespace engine {
namespace {

constexpr const char* kPadName = "Virtual test pad";

struct SdlPlatformControllerTest : ::testing::Test {
    testing_support::EnvGuard video{"SDL_VIDEODRIVER", "dummy"};
    testing_support::EnvGuard unfocused{"SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1"};
    std::unique_ptr<SdlPlatform> platform;
    VirtualController pad;
    SDL_Joystick* joystick = nullptr;

    bool OpenPlatform() {
        platform = std::make_unique<SdlPlatform>();
        SdlPlatformConfig config;
        config.width = 640;
        config.height = 360;
        config.renderer = "software";
        std::string error;
        return platform->Open(config, error);
    }
    void SetUp() override {
        if (!OpenPlatform()) GTEST_SKIP() << "no SDL dummy display";
    }
    void TearDown() override {
        Unplug();
        platform.reset();
    }
    // Plugs in the virtual controller; false when SDL has no virtual joysticks.
    bool Plug() {
        std::string error;
        if (!pad.Plug(kPadName, error)) return false;
        joystick = pad.Joystick();
        return true;
    }
    void Unplug() {
        pad.Unplug();
        joystick = nullptr;
    }
    std::vector<InputEvent> Poll(InputEventType wanted) {
        std::vector<InputEvent> out, kept;
        platform->PollEvents(out);
        for (const InputEvent& e : out)
            if (e.type == wanted) kept.push_back(e);
        return kept;
    }
};

TEST_F(SdlPlatformControllerTest, APluggedControllersButtonsAndAxesBecomeTheEnginesOwn) {
    if (!Plug()) GTEST_SKIP() << "no virtual joysticks: " << SDL_GetError();
    std::vector<InputEvent> added = Poll(InputEventType::ControllerAdded);
    ASSERT_EQ(added.size(), 1u) << "the plug-in is reported once";
    const int id = added[0].controller;
    // Every button SDL maps arrives under the name SDL's mappings give it.
    for (int b = 0; b <= SDL_CONTROLLER_BUTTON_DPAD_RIGHT; ++b) {
        const char* sdlName = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(b));
        SCOPED_TRACE(sdlName);
        SDL_JoystickSetVirtualButton(joystick, b, SDL_PRESSED);
        std::vector<InputEvent> down = Poll(InputEventType::ControllerButtonDown);
        ASSERT_EQ(down.size(), 1u);
        EXPECT_EQ(down[0].controller, id);
        EXPECT_EQ(down[0].padButton, ControllerButtonFromName(sdlName));
        EXPECT_NE(down[0].padButton, ControllerButton::Unknown);
        SDL_JoystickSetVirtualButton(joystick, b, SDL_RELEASED);
        // SDL holds the guide button down for a quarter of a second at least.
        if (b != SDL_CONTROLLER_BUTTON_GUIDE) EXPECT_EQ(Poll(InputEventType::ControllerButtonUp).size(), 1u);
    }
    struct AxisCase {
        SDL_GameControllerAxis sdl;
        Sint16 value;
        ControllerAxis axis;
        float expected;
    } axes[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, -32768, ControllerAxis::LeftX, -1},
        {SDL_CONTROLLER_AXIS_LEFTX, 32767, ControllerAxis::LeftX, 1},
        {SDL_CONTROLLER_AXIS_LEFTY, 32767, ControllerAxis::LeftY, -1},  // pushed down: y points up
        {SDL_CONTROLLER_AXIS_RIGHTY, -32768, ControllerAxis::RightY, 1},
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767, ControllerAxis::RightTrigger, 1},
    };
    for (const AxisCase& c : axes) {
        SCOPED_TRACE(SDL_GameControllerGetStringForAxis(c.sdl));
        SDL_JoystickSetVirtualAxis(joystick, c.sdl, c.value);
        std::vector<InputEvent> moved = Poll(InputEventType::ControllerAxisMotion);
        ASSERT_FALSE(moved.empty());
        EXPECT_EQ(moved.back().axis, c.axis);
        EXPECT_NEAR(moved.back().axisValue, c.expected, 1e-4);
    }
    Unplug();
    std::vector<InputEvent> removed = Poll(InputEventType::ControllerRemoved);
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0].controller, id);
}

TEST_F(SdlPlatformControllerTest, PluggedInDuringTheGameItsButtonsReachTheEngineAndPullingItOutLetsGo) {
    Engine engine(*platform, game::GameConfig(), 1);
    engine.RunFrame();
    EXPECT_EQ(engine.input().ControllerCount(), 0);
    if (!Plug()) GTEST_SKIP() << "no virtual joysticks: " << SDL_GetError();
    engine.RunFrame();
    EXPECT_EQ(engine.input().ControllerCount(), 1);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_B, SDL_PRESSED);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    engine.RunFrame();
    EXPECT_TRUE(engine.input().GetButtonDown(ControllerButton::B));
    EXPECT_TRUE(engine.input().GetButtonDown(ControllerButton::DpadLeft)) << "the stick pushed left";
    EXPECT_EQ(engine.input().LastDevice(), InputDevice::Controller);
    engine.RunFrame();
    EXPECT_TRUE(engine.input().GetButton(ControllerButton::B));
    EXPECT_TRUE(engine.input().DirectionHeld());
    Unplug();
    engine.RunFrame();
    EXPECT_EQ(engine.input().ControllerCount(), 0);
    EXPECT_FALSE(engine.input().GetButton(ControllerButton::B)) << "no button stays held with no controller";
    EXPECT_TRUE(engine.input().GetButtonUp(ControllerButton::B));
    EXPECT_FALSE(engine.input().DirectionHeld());
    // Plugged in again, it is a new device that works as the first did.
    ASSERT_TRUE(Plug());
    engine.RunFrame();
    EXPECT_EQ(engine.input().ControllerCount(), 1);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    engine.RunFrame();
    EXPECT_TRUE(engine.input().GetButtonDown(ControllerButton::A));
}

}  // namespace
}  // namespace engine
