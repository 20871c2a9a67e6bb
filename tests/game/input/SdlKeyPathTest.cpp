// Real SDL key events, pushed into SDL's own queue, reach the player's
// actions through the SDL platform's translation and the engine's input:
// the undo and redo chords typed within one frame (Ctrl already up again at
// the frame's end, as a quick hand or xdotool types them), and Z alone.
// SDL's dummy video and audio drivers stand in for a display and a sound card.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/scene/Engine.h"
#include "game/GameConfig.h"
#include "game/input/PlayerActions.h"
#include "support/EnvGuard.h"

namespace {

using game::PlayerAction;

// Notes, every frame, which of the two actions the player took.
class ActionProbe : public engine::Node {
public:
    using Node::Node;
    bool undo = false, redo = false;
    void Update(float) override {
        const engine::Input& in = GetEngine()->input();
        undo = game::PlayerActions::Taken(in, PlayerAction::Undo);
        redo = game::PlayerActions::Taken(in, PlayerAction::Redo);
    }
};

struct Chord {
    const char* name;
    std::vector<SDL_Keycode> keys;  // pressed in order, then let go in reverse, all in one frame
    bool undo, redo;
};
void PrintTo(const Chord& c, std::ostream* os) { *os << c.name; }

class SdlKeyPathTest : public ::testing::TestWithParam<Chord> {
protected:
    void SetUp() override {
        std::string error;
        engine::SdlPlatformConfig config;
        config.width = 640;
        config.height = 360;
        config.renderer = "software";
        config.title = game::GameConfig().windowTitle;
        if (!platform.Open(config, error)) GTEST_SKIP() << "no SDL dummy display: " << error;
        engine = std::make_unique<engine::Engine>(platform, game::GameConfig(), 1);
        probe = engine->SceneRoot().Add<ActionProbe>("Probe");
        engine->RunFrame();
    }
    void TearDown() override { engine.reset(); }

    // A key event as SDL delivers it, with the modifiers held at that moment.
    static void Push(Uint32 type, SDL_Keycode key, Uint16 mods) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mods;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    static Uint16 ModOf(SDL_Keycode key) {
        switch (key) {
            case SDLK_LCTRL: return KMOD_LCTRL;
            case SDLK_LSHIFT: return KMOD_LSHIFT;
            default: return 0;
        }
    }

    testing_support::EnvGuard video{"SDL_VIDEODRIVER", "dummy"};
    testing_support::EnvGuard audio{"SDL_AUDIODRIVER", "dummy"};
    engine::SdlPlatform platform;
    std::unique_ptr<engine::Engine> engine;
    ActionProbe* probe = nullptr;
};

TEST_P(SdlKeyPathTest, TheChordTakesItsActionInTheFrameItIsTyped) {
    const Chord& c = GetParam();
    Uint16 mods = 0;
    for (SDL_Keycode k : c.keys) {
        mods |= ModOf(k);
        Push(SDL_KEYDOWN, k, mods);
    }
    for (auto k = c.keys.rbegin(); k != c.keys.rend(); ++k) {
        Push(SDL_KEYUP, *k, mods);
        mods &= static_cast<Uint16>(~ModOf(*k));
    }
    engine->RunFrame();
    EXPECT_EQ(probe->undo, c.undo);
    EXPECT_EQ(probe->redo, c.redo);
    engine->RunFrame();
    EXPECT_FALSE(probe->undo || probe->redo) << "once only";
}

INSTANTIATE_TEST_SUITE_P(
    Chords, SdlKeyPathTest,
    ::testing::Values(Chord{"CtrlZ", {SDLK_LCTRL, SDLK_z}, true, false},
                      Chord{"CtrlShiftZ", {SDLK_LCTRL, SDLK_LSHIFT, SDLK_z}, false, true},
                      Chord{"CtrlY", {SDLK_LCTRL, SDLK_y}, false, true},
                      Chord{"ZAlone", {SDLK_z}, false, false}),
    [](const ::testing::TestParamInfo<Chord>& info) { return std::string(info.param.name); });

}  // namespace
