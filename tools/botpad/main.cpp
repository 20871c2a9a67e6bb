// botpad: a whole game played by the game controller's buttons the balance
// bot plans (never a key, never the pointer), from the splash to the
// victory screen.
//
// Usage: botpad [--seed S] [--difficulty 1|2] [--record FILE] [--window] [--turns N]
// Headless (the default) it presses the buttons as the headless driver's
// button steps do and, with --record, writes the session as a headless
// script that `epochs --headless --script FILE` plays back (give both runs a
// fresh EPOCHS_DATA_DIR: the first start shows the guide). With --window it
// opens the game's real window (under Xvfb, say) and plugs in a virtual
// controller through SDL's virtual joystick: each press goes SDL's way from
// the joystick to a GameController event and the window's event translation.
// --turns N stops at turn N instead of the victory.
// Prints progress every 20 turns; exit status 0 won (or turn N reached),
// 1 lost or stuck, 2 bad usage.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "KeyPlanner.h"
#include "engine/core/Log.h"
#include "engine/driver/InputRecorder.h"
#include "engine/input/ControllerCode.h"
#include "engine/platform/null/HeadlessPlatform.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/scene/Engine.h"
#include "game/GameConfig.h"
#include "game/GameServices.h"
#include "game/scenes/BootScene.h"
#include "game/scenes/SceneRegistry.h"
#include "game/frontend/SetScreen.h"
#include "game/store/ScriptedStore.h"
#include "testkit/engine/platform/VirtualController.h"

namespace {

using nlohmann::json;

// Frames a button stays down and up: as the headless driver's button step does, one each.
constexpr int kHoldFrames = 1;
// Gives up after this many frames (about 4 hours of play at 50 frames a second).
constexpr long kFrameBudget = 720000;
// Turns between progress lines.
constexpr int kReportEvery = 20;

int Usage(const std::string& why) {
    std::fprintf(stderr,
                 "botpad: %s\nusage: botpad [--seed S] [--difficulty 1|2] [--record FILE] [--window] [--turns N]\n",
                 why.c_str());
    return 2;
}

// What presses the buttons: injected events, or SDL's virtual joystick.
class Pad {
public:
    virtual ~Pad() = default;
    virtual void Set(engine::ControllerButton button, bool down) = 0;
};

class InjectedPad : public Pad {
public:
    explicit InjectedPad(engine::HeadlessPlatform& platform) : platform_(platform) {
        engine::InputEvent e;
        e.type = engine::InputEventType::ControllerAdded;
        platform_.Inject(e);
    }
    void Set(engine::ControllerButton button, bool down) override {
        engine::InputEvent e;
        e.type = down ? engine::InputEventType::ControllerButtonDown : engine::InputEventType::ControllerButtonUp;
        e.padButton = button;
        platform_.Inject(e);
    }

private:
    engine::HeadlessPlatform& platform_;
};

class VirtualPad : public Pad {
public:
    bool Plug(std::string& error) { return controller_.Plug("botpad virtual controller", error); }
    void Set(engine::ControllerButton button, bool down) override { controller_.SetButton(button, down); }

private:
    engine::VirtualController controller_;
};

struct Run {
    engine::Engine& engine;
    Pad& pad;
    std::function<void()> frame;

    void Press(const std::string& name) {
        engine::ControllerButton button = engine::ControllerButtonFromName(name);
        if (button == engine::ControllerButton::Unknown) throw std::invalid_argument("no button " + name);
        pad.Set(button, true);
        for (int i = 0; i < kHoldFrames; ++i) frame();
        pad.Set(button, false);
        for (int i = 0; i < kHoldFrames; ++i) frame();
    }
};

}  // namespace

int main(int argc, char** argv) {
    unsigned long long seed = 1;
    int difficulty = 1, turns = 0;
    bool window = false;
    std::string record;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto number = [&](long long& out) {
            if (i + 1 >= argc) return false;
            char* end = nullptr;
            out = std::strtoll(argv[++i], &end, 10);
            return end && *end == 0 && out >= 0;
        };
        long long n = 0;
        if (a == "--seed" && number(n)) seed = static_cast<unsigned long long>(n);
        else if (a == "--difficulty" && number(n) && (n == 1 || n == 2)) difficulty = static_cast<int>(n);
        else if (a == "--turns" && number(n)) turns = static_cast<int>(n);
        else if (a == "--record" && i + 1 < argc) record = argv[++i];
        else if (a == "--window") window = true;
        else return Usage("bad option " + a);
    }
    if (window && !record.empty()) return Usage("--record is for headless runs");

    engine::Log::SetQuiet(true);
    game::GameServices services;
    std::unique_ptr<engine::HeadlessPlatform> headless;
    std::unique_ptr<engine::SdlPlatform> sdl;
    std::unique_ptr<engine::InputRecorder> recorder;
    engine::Platform* platform = nullptr;
    std::string error;
    if (window) {
        sdl = std::make_unique<engine::SdlPlatform>();
        engine::SdlPlatformConfig config;
        config.width = 1280;
        config.height = 720;
        config.title = game::GameConfig().windowTitle;
        if (!sdl->Open(config, error)) return Usage(error);
        platform = sdl.get();
    } else {
        headless = std::make_unique<engine::HeadlessPlatform>(1920, 1080);
        platform = headless.get();
        if (!record.empty()) {
            recorder = std::make_unique<engine::InputRecorder>(*headless);
            if (!recorder->Start(record, seed, "boot", error)) return Usage(error);
            platform = recorder.get();
        }
    }
    engine::Engine engine(*platform, game::GameConfig(), seed);
    if (!window) engine.SetDrawing(false);
    game::SceneRegistry::RegisterAll(engine, services);
    game::SetScreen::InitializeDesktopDisplay(*platform, services.menuData, services.prefs);
    game::ScriptedStore store(engine.mainThread());
    game::BootScene::Register(engine, services, store);
    engine.LoadSceneNow("boot");

    std::unique_ptr<Pad> pad;
    if (window) {
        auto v = std::make_unique<VirtualPad>();
        if (!v->Plug(error)) return Usage(error);
        pad = std::move(v);
    } else {
        pad = std::make_unique<InjectedPad>(*headless);
    }
    auto frame = [&] {
        if (headless) headless->Advance(engine::HeadlessPlatform::kFrameUs);
        engine.RunFrame();
        if (window) SDL_Delay(engine::HeadlessPlatform::kFrameUs / 1000);
    };
    Run run{engine, *pad, frame};

    int status = 1, attempt = 0, lastReported = -1;
    std::string lastPlan;
    json lastState;
    long frames = 0;
    for (; frames < kFrameBudget; ++frames) {
        json dump = engine.DumpState();
        const json& state = dump["state"];
        if (dump["scene"] == "SampleScene" && state.contains("calendar")) {
            int turn = state["calendar"]["turn"].get<int>();
            if (turn % kReportEvery == 0 && turn != lastReported) {
                lastReported = turn;
                std::printf("turn %d: food %d, technologies %d\n", turn, state["food"].get<int>(),
                            state["datas"]["nowTech"].get<int>());
                std::fflush(stdout);
            }
            if (turns > 0 && turn >= turns) {
                status = 0;
                break;
            }
        }
        bot::PlanOptions options;
        options.seed = seed;
        options.difficulty = difficulty;
        options.attempt = attempt;
        bot::KeyPlan plan;
        std::vector<std::string> buttons;
        try {
            plan = bot::KeyPlanner::Next(dump, options);
            if (plan.kind == bot::KeyPlan::Kind::Keys) buttons = bot::KeyPlanner::Buttons(plan, state);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "botpad: %s\n", e.what());
            break;
        }
        if (plan.kind == bot::KeyPlan::Kind::Won) {
            std::printf("victory at turn %d\n", state["calendar"]["turn"].get<int>());
            status = 0;
            break;
        }
        if (plan.kind == bot::KeyPlan::Kind::Lost) {
            std::printf("lost: %s\n", plan.what.c_str());
            break;
        }
        if (plan.kind == bot::KeyPlan::Kind::Wait) {
            frame();
            continue;
        }
        // The same plan on the same state again: the board refused it.
        attempt = plan.what == lastPlan && state == lastState ? attempt + 1 : 0;
        lastPlan = plan.what;
        lastState = state;
        for (const std::string& b : buttons) run.Press(b);
    }
    if (frames >= kFrameBudget) std::printf("out of time\n");
    const engine::Input& in = engine.input();
    std::printf("controller presses %ld, key presses %ld, pointer events %ld\n", in.ControllerPressCount(),
                in.KeyPressCount(), in.PointerEventCount());
    if (in.KeyPressCount() != 0 || in.PointerEventCount() != 0) status = 1;
    if (recorder && !recorder->Finish()) {
        std::fprintf(stderr, "botpad: the recording %s could not be written completely\n", record.c_str());
        status = 1;
    }
    return status;
}
