// The front-end monkey: random pointer, touch, key and window steps over the
// game's scenes in a headless engine, drawn from one seeded random source, to
// show that no sequence of input crashes the game, hangs it or trips a
// sanitizer. It plays lives: each starts a fresh engine on a scene drawn at
// random (the splash and login, the menu, a battle, a look-book) and ends when
// the game quits (its Exit buttons) or after a number of steps. The same seed
// plays the same steps. Presses go mostly to what takes presses on the screen
// (buttons, cells, wells, cards), the rest anywhere.
//
// Usage: monkey [--steps N (100000)] [--seed S (1)] [--life L (5000)] [--size WxH (960x540)]
// Run it with EPOCHS_DATA_DIR pointing at a scratch folder: the game saves
// and writes its preferences there. Prints its figures last as "name: value" lines.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/driver/PointerInput.h"
#include "engine/platform/LegacyFolders.h"
#include "engine/platform/null/HeadlessPlatform.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/ui/Painter.h"
#include "game/GameConfig.h"
#include "game/GameServices.h"
#include "game/scenes/BootScene.h"
#include "game/scenes/SceneRegistry.h"
#include "game/frontend/SetScreen.h"
#include "game/store/ScriptedStore.h"

namespace {

using engine::InputEvent;
using engine::InputEventType;
using engine::KeyCode;
using engine::PointerInput;
using engine::PointerPhase;
using engine::Vec2;

// Where a life starts; the game's own scene changes reach the others.
const char* const kStartScenes[] = {"boot", "Menu", "SampleScene", "SampleScene", "BoardShowcase",
                                    "BoardShowcaseHero", "SkillShowcase", "TechShowcaseEnglish",
                                    "VictoryShowcase", "PreviewShowcase"};
// Window sizes a step may switch the frame to.
const Vec2 kSizes[] = {{960, 540}, {1280, 720}, {800, 600}, {1920, 1080}, {540, 960}};

struct Figures {
    long steps = 0, frames = 0, lives = 0, quits = 0, failures = 0, presses = 0, drags = 0, keys = 0;
    std::map<std::string, long> scenes;
};

class Monkey {
public:
    Monkey(uint64_t seed, int width, int height) : random_(seed), width_(width), height_(height) {}

    void Play(long steps, long life, Figures& figures) {
        while (figures.steps < steps) {
            PlayLife(std::min(life, steps - figures.steps), figures);
            ++figures.lives;
        }
    }

private:
    // One fresh game: services, engine, store and a first scene.
    void PlayLife(long steps, Figures& figures) {
        game::GameServices services;
        engine::HeadlessPlatform platform(width_, height_);
        engine::Engine engine(platform, game::GameConfig(), static_cast<uint64_t>(random_.Range(1, 1 << 30)));
        if (!engine.painter().FontReady()) {
            std::fprintf(stderr, "monkey: %s\n", engine.painter().FontError().c_str());
            std::exit(1);
        }
        game::SceneRegistry::RegisterAll(engine, services);
        game::SetScreen::InitializeDesktopDisplay(platform, services.menuData, services.prefs);
        game::ScriptedStore store(engine.mainThread());
        game::BootScene::Register(engine, services, store);
        engine.LoadSceneNow(kStartScenes[random_.Range(0, static_cast<int>(std::size(kStartScenes)))]);
        platform_ = &platform;
        engine_ = &engine;
        for (long i = 0; i < steps; ++i) {
            Step(figures);
            ++figures.steps;
            figures.scenes[engine.ActiveSceneName()] += 1;
            if (engine.QuitRequested()) {
                ++figures.quits;
                break;
            }
        }
        if (!engine.Failure().empty()) ++figures.failures;
        services.prefs.Save();
        platform_ = nullptr;
        engine_ = nullptr;
        targets_.clear();
    }

    void Frame(Figures& figures, int64_t us = engine::HeadlessPlatform::kFrameUs) {
        platform_->Advance(us);
        engine_->RunFrame();
        ++figures.frames;
        ++sinceTargets_;
    }

    // Screen rectangles of what takes presses now, gathered afresh every few frames.
    void CollectTargets(const engine::Node& node) {
        if (!node.ActiveSelf()) return;
        if (node.HandlesPointer()) {
            engine::Rect r = node.WorldRect();
            if (r.width > 1 && r.height > 1) targets_.push_back(r);
        }
        for (const auto& child : node.Children()) CollectTargets(*child);
    }
    Vec2 Anywhere() { return {random_.Range(0.0f, static_cast<float>(width_)), random_.Range(0.0f, static_cast<float>(height_))}; }
    Vec2 Somewhere() {
        if (sinceTargets_ >= 10 || targets_.empty()) {
            targets_.clear();
            CollectTargets(engine_->SceneRoot());
            CollectTargets(engine_->PersistentRoot());
            sinceTargets_ = 0;
        }
        if (targets_.empty() || random_.Range(0, 5) == 0) return Anywhere();
        const engine::Rect& r = targets_[random_.Range(0, static_cast<int>(targets_.size()))];
        return {r.x + random_.Range(0.0f, r.width), r.y + random_.Range(0.0f, r.height)};
    }
    int Pointer() {
        if (random_.Range(0, 4) != 0) return PointerInput::kMouse;
        return random_.Range(0, 3);
    }
    void Send(InputEventType type) {
        InputEvent e;
        e.type = type;
        platform_->Inject(e);
    }
    void Key(KeyCode key, int modifiers, InputEventType type) {
        InputEvent e;
        e.type = type;
        e.key = key;
        e.modifiers = modifiers;
        e.repeat = type == InputEventType::KeyDown && random_.Range(0, 20) == 0;
        platform_->Inject(e);
    }

    void Step(Figures& figures) {
        // A few frames are drawn, so the painter sees every screen too.
        engine_->SetDrawing(random_.Range(0, 10) == 0);
        const int pick = random_.Range(0, 100);
        if (pick < 30) {  // a press and a release, sometimes held, sometimes the right button
            ++figures.presses;
            const int pointer = Pointer();
            const Vec2 at = Somewhere();
            if (pointer == PointerInput::kMouse && random_.Range(0, 8) == 0) {
                InputEvent e = PointerInput::Event(PointerPhase::Down, pointer, at);
                e.button = random_.Range(1, 3);
                platform_->Inject(e);
                Frame(figures);
                e.type = InputEventType::MouseUp;
                platform_->Inject(e);
            } else {
                PointerInput::Press(*platform_, at, pointer);
                for (int held = random_.Range(0, 4); held > 0; --held) Frame(figures);
                PointerInput::Send(*platform_, PointerPhase::Up, pointer, random_.Range(0, 6) == 0 ? Somewhere() : at);
            }
            Frame(figures);
        } else if (pick < 45) {  // a drag over several points
            ++figures.drags;
            const int pointer = Pointer();
            PointerInput::Press(*platform_, Somewhere(), pointer);
            Frame(figures);
            for (int moves = random_.Range(1, 9); moves > 0; --moves) {
                PointerInput::Send(*platform_, PointerPhase::Move, pointer, random_.Range(0, 3) == 0 ? Anywhere() : Somewhere());
                Frame(figures);
            }
            if (random_.Range(0, 12) == 0 && pointer != PointerInput::kMouse) {
                InputEvent e = PointerInput::Event(PointerPhase::Up, pointer, Anywhere());
                e.type = InputEventType::TouchCancel;
                platform_->Inject(e);
            } else {
                PointerInput::Send(*platform_, PointerPhase::Up, pointer, Somewhere());
            }
            Frame(figures);
        } else if (pick < 70) {  // a key, with modifiers now and then, sometimes only one half
            ++figures.keys;
            const KeyCode key = static_cast<KeyCode>(random_.Range(1, static_cast<int>(KeyCode::F12) + 1));
            const int modifiers = random_.Range(0, 10) == 0 ? random_.Range(1, 8) : 0;
            const int half = random_.Range(0, 10);
            if (half != 0) Key(key, modifiers, InputEventType::KeyDown);
            Frame(figures);
            if (half != 1) Key(key, modifiers, InputEventType::KeyUp);
            Frame(figures);
        } else if (pick < 90) {  // time passes: frames of every length, a long stall now and then
            for (int n = random_.Range(1, 40); n > 0; --n) {
                const int kind = random_.Range(0, 50);
                const int64_t us = kind == 0 ? 3000000 : kind < 5 ? random_.Range(0, 200000) : engine::HeadlessPlatform::kFrameUs;
                Frame(figures, us);
            }
        } else if (pick < 94) {  // the window loses or gains focus, the application pauses or resumes
            const InputEventType kinds[] = {InputEventType::FocusLost, InputEventType::FocusGained,
                                            InputEventType::Paused, InputEventType::Resumed};
            Send(kinds[random_.Range(0, 4)]);
            Frame(figures);
        } else if (pick < 96) {  // the window changes size
            const Vec2 size = kSizes[random_.Range(0, static_cast<int>(std::size(kSizes)))];
            width_ = static_cast<int>(size.x);
            height_ = static_cast<int>(size.y);
            platform_->Resize(width_, height_);
            Send(InputEventType::WindowResized);
            targets_.clear();
            Frame(figures);
        } else if (pick < 99) {  // the mouse only moves (hovering)
            PointerInput::Send(*platform_, PointerPhase::Move, PointerInput::kMouse, Somewhere());
            Frame(figures);
        } else {  // another scene, as the game's own loads do
            engine_->LoadScene(kStartScenes[random_.Range(0, static_cast<int>(std::size(kStartScenes)))]);
            targets_.clear();
            Frame(figures);
        }
    }

    engine::Random random_;
    int width_, height_;
    engine::HeadlessPlatform* platform_ = nullptr;
    engine::Engine* engine_ = nullptr;
    std::vector<engine::Rect> targets_;
    int sinceTargets_ = 0;
};

bool Number(const char* text, long& out) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (!text[0] || *end || v < 0) return false;
    out = v;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    long steps = 100000, seed = 1, life = 5000, width = 960, height = 540;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const char* v = i + 1 < argc ? argv[i + 1] : "";
        bool ok = true;
        if (a == "--steps") ok = Number(v, steps);
        else if (a == "--seed") ok = Number(v, seed);
        else if (a == "--life") ok = Number(v, life) && life > 0;
        else if (a == "--size") ok = std::sscanf(v, "%ldx%ld", &width, &height) == 2 && width > 0 && height > 0;
        else ok = false;
        if (!ok) {
            std::fprintf(stderr, "usage: monkey [--steps N] [--seed S] [--life L] [--size WxH]\n");
            return 2;
        }
        ++i;
    }
    engine::Log::SetQuiet(true);
    // As the game starts: what an earlier version kept elsewhere moves first.
    engine::LegacyFolders::Move(game::GameConfig());
    Figures figures;
    Monkey(static_cast<uint64_t>(seed), static_cast<int>(width), static_cast<int>(height)).Play(steps, life, figures);
    std::printf("seed: %ld\n", seed);
    for (const auto& [scene, count] : figures.scenes) std::printf("steps in %s: %ld\n", scene.c_str(), count);
    std::printf("lives: %ld\nquits: %ld\nruns that stopped on a failure: %ld\n", figures.lives, figures.quits,
                figures.failures);
    std::printf("presses: %ld\ndrags: %ld\nkeys: %ld\nframes: %ld\nsteps: %ld\n", figures.presses, figures.drags,
                figures.keys, figures.frames, figures.steps);
    return 0;
}
