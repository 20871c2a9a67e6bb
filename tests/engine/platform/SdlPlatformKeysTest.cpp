// Real SDL key events, pushed into SDL's own queue, come out of the SDL
// platform as the engine's key codes and modifier bits, and F11 and Alt+Enter
// reach the engine's display-mode switch. SDL's dummy video driver stands in
// for a display.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/scene/Engine.h"
#include "game/GameConfig.h"

namespace engine {
namespace {

// Opens the platform on the dummy driver for each test. The driver is chosen by a process-wide
// variable, so its old value is saved first and put back afterwards, or later tests in the same
// program would inherit it.
struct SdlPlatformKeysTest : ::testing::Test {
    void SetUp() override {
        const char* old = std::getenv("SDL_VIDEODRIVER");
        // A copy is needed because setenv may invalidate the pointer that getenv returned.
        if (old) oldDriver_ = std::make_unique<std::string>(old);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        SdlPlatformConfig config;
        config.width = 640;
        config.height = 360;
        config.renderer = "software";
        std::string error;
        // A skip here leaves out the test body, but TearDown still runs and restores the variable.
        if (!platform.Open(config, error)) GTEST_SKIP() << "no SDL dummy display: " << error;
    }
    void TearDown() override {
        if (oldDriver_) setenv("SDL_VIDEODRIVER", oldDriver_->c_str(), 1);
        else unsetenv("SDL_VIDEODRIVER");
    }
    // Builds the event as SDL itself would, with the state matching the type. SDL_PushEvent
    // returns 1 only when the event was queued; 0 means that a filter dropped it.
    static void PushKey(Uint32 type, SDL_Keycode key, Uint16 mod, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat ? 1 : 0;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    // Drops everything but key events, since window events from opening the platform may share the
    // queue and would upset the counts.
    std::vector<InputEvent> Poll() {
        std::vector<InputEvent> out;
        platform.PollEvents(out);
        std::vector<InputEvent> keys;
        for (const InputEvent& e : out)
            if (e.type == InputEventType::KeyDown || e.type == InputEventType::KeyUp) keys.push_back(e);
        return keys;
    }

    SdlPlatform platform;
    // Null when the variable was not set, in which case TearDown unsets it and does not leave an
    // empty value.
    std::unique_ptr<std::string> oldDriver_;
};

TEST_F(SdlPlatformKeysTest, SdlKeysAndModifiersBecomeTheEnginesOwn) {
    struct Case {
        const char* label;
        SDL_Keycode sdl;
        Uint16 mod;
        KeyCode key;
        int modifiers;
    } cases[] = {
        {"F11", SDLK_F11, KMOD_NONE, KeyCode::F11, 0},
        {"left Alt+Return", SDLK_RETURN, KMOD_LALT, KeyCode::Return, kModAlt},
        {"right Alt+keypad Enter", SDLK_KP_ENTER, KMOD_RALT, KeyCode::KeypadEnter, kModAlt},
        {"Escape with both shifts", SDLK_ESCAPE, KMOD_LSHIFT | KMOD_RSHIFT, KeyCode::Escape, kModShift},
        {"Ctrl+Shift+q", SDLK_q, KMOD_RCTRL | KMOD_LSHIFT, KeyCode::Q, kModCtrl | kModShift},
        {"7 with Num Lock (not a modifier of ours)", SDLK_7, KMOD_NUM, KeyCode::Digit7, 0},
        {"a key the engine does not name", SDLK_VOLUMEUP, KMOD_NONE, KeyCode::Unknown, 0},
    };
    // Left and right modifiers fold into one bit: right Ctrl with left Shift gives kModCtrl |
    // kModShift, and both Shift keys together give just kModShift. A key without an engine code
    // still yields its two events, as Unknown.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        PushKey(SDL_KEYDOWN, c.sdl, c.mod);
        PushKey(SDL_KEYUP, c.sdl, c.mod);
        std::vector<InputEvent> keys = Poll();
        ASSERT_EQ(keys.size(), 2u);
        EXPECT_EQ(keys[0].type, InputEventType::KeyDown);
        EXPECT_EQ(keys[1].type, InputEventType::KeyUp);
        for (const InputEvent& e : keys) {
            EXPECT_EQ(e.key, c.key);
            EXPECT_EQ(e.modifiers, c.modifiers);
        }
    }
}

TEST_F(SdlPlatformKeysTest, F11AndAltEnterSwitchTheDisplayModeButARepeatDoesNot) {
    // The engine runs on the fixture's platform, so each RunFrame takes in the events pushed just
    // before it.
    Engine engine(platform, game::GameConfig(), 1);
    int switches = 0;
    // Counts the requests in place of changing a real display mode.
    engine.displayModeToggle = [&switches] { ++switches; };
    PushKey(SDL_KEYDOWN, SDLK_F11, KMOD_NONE);
    engine.RunFrame();
    EXPECT_EQ(switches, 1);
    // No release was pushed in between, so this is what SDL sends while F11 is held down.
    PushKey(SDL_KEYDOWN, SDLK_F11, KMOD_NONE, true);
    engine.RunFrame();
    EXPECT_EQ(switches, 1) << "a held key's repeat";
    PushKey(SDL_KEYDOWN, SDLK_RETURN, KMOD_NONE);
    engine.RunFrame();
    EXPECT_EQ(switches, 1) << "plain Enter";
    PushKey(SDL_KEYDOWN, SDLK_KP_ENTER, KMOD_RALT);
    engine.RunFrame();
    EXPECT_EQ(switches, 2);
    // The switch does not swallow the key: the same frame's input still shows it as pressed and
    // held.
    EXPECT_TRUE(engine.input().GetKeyDown(KeyCode::KeypadEnter));
    EXPECT_TRUE(engine.input().GetKey(KeyCode::KeypadEnter));
}

}  // namespace
}  // namespace engine
