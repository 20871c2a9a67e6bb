// Epochs: starts the game in a window, or plays a script without one.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/driver/ScriptRunner.h"
#include "engine/platform/SystemInfo.h"
#include "engine/platform/null/HeadlessPlatform.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/resources/AssetLocator.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Painter.h"
#include "game/GameConfig.h"
#include "game/scenes/BootScene.h"
#include "game/scenes/SceneRegistry.h"
#include "game/settings/GamePrefs.h"
#include "game/settings/MenuData.h"
#include "game/settings/SetScreen.h"
#ifdef EPOCHS_BENCH_SCENES
#include "testkit/game/scenes/BenchScene.h"
#endif
#include "game/store/LocalStore.h"
#include "game/store/PlayClock.h"
#include "game/store/ScriptedStore.h"
#include "game/store/StoreScriptSteps.h"

namespace {

const char* kHelp =
    "Epochs - a civilisation puzzle game.\n"
    "\n"
    "  epochs [--size WxH] [--fullscreen] [--renderer auto|accelerated|software] [--seed N]\n"
    "         [--store local|scripted]\n"
    "      Opens the game in a window at the size and mode chosen last time (the first\n"
    "      time the display's size, at most 1920 x 1080); --size and --fullscreen\n"
    "      choose another for this run only.\n"
    "\n"
    "  epochs --headless --seed N --script FILE --out DIR [--size WxH] [--scene NAME]\n"
    "         [--store scripted|local]\n"
    "      Runs without a window and without sound on a fixed clock: plays the JSON\n"
    "      script FILE (see README, \"Headless runs\") and writes its screenshots and\n"
    "      state dumps into DIR. The same seed and script always give the same files.\n"
    "\n"
    "  epochs --version\n"
    "      Shows the version.\n"
    "\n"
    "  --store: the offline local store with its play-time limit (the default of a\n"
    "      window), or the scripted store that signs in at once and that scripts\n"
    "      can steer (the default of a headless run).\n"
    "\n"
    "  epochs --help\n"
    "      Shows this text.\n";

bool ParseSize(const char* text, int& w, int& h) {
    return std::sscanf(text, "%dx%d", &w, &h) == 2 && w > 0 && h > 0 && w <= 16384 && h <= 16384;
}

int Usage(const std::string& problem) {
    std::fprintf(stderr, "epochs: %s\n\n%s", problem.c_str(), kHelp);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    bool headless = false, fullscreen = false, sizeGiven = false;
    std::string script, out = "out", renderer = "auto", firstScene = "boot", storeKind;
    uint64_t seed = 1;
    const engine::EngineConfig gameConfig = game::GameConfig();
    // The window opens at the size of the layouts' reference frame unless told otherwise.
    int width = static_cast<int>(gameConfig.referenceFrame.x), height = static_cast<int>(gameConfig.referenceFrame.y);
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) return nullptr;
            (void)name;
            return argv[++i];
        };
        if (a == "--help" || a == "-h") {
            std::fputs(kHelp, stdout);
            return 0;
        } else if (a == "--version") {
            std::printf("epochs %s\n", EPOCHS_VERSION);
            return 0;
        } else if (a == "--headless") {
            headless = true;
        } else if (a == "--fullscreen") {
            fullscreen = true;
        } else if (a == "--seed") {
            const char* v = value("--seed");
            char* end = nullptr;
            if (!v) return Usage("--seed needs a number");
            seed = std::strtoull(v, &end, 10);
            if (!end || *end) return Usage("--seed needs a number");
        } else if (a == "--script") {
            const char* v = value("--script");
            if (!v) return Usage("--script needs a file");
            script = v;
        } else if (a == "--out") {
            const char* v = value("--out");
            if (!v) return Usage("--out needs a folder");
            out = v;
        } else if (a == "--size") {
            const char* v = value("--size");
            if (!v || !ParseSize(v, width, height)) return Usage("--size needs WIDTHxHEIGHT, such as 1280x720");
            sizeGiven = true;
        } else if (a == "--renderer") {
            const char* v = value("--renderer");
            if (!v) return Usage("--renderer needs auto, accelerated or software");
            renderer = v;
        } else if (a == "--store") {
            const char* v = value("--store");
            if (!v || (std::strcmp(v, "local") != 0 && std::strcmp(v, "scripted") != 0))
                return Usage("--store needs local or scripted");
            storeKind = v;
        } else if (a == "--scene") {
            const char* v = value("--scene");
            if (!v) return Usage("--scene needs a name");
            firstScene = v;
        } else {
            return Usage("unknown option " + a);
        }
    }

    if (headless) engine::Log::SetQuiet(std::getenv("EPOCHS_VERBOSE") == nullptr);

    // The log of the last runs, in the data folder; a long one starts afresh.
    {
        std::filesystem::path log = std::filesystem::path(engine::SystemInfo::DataDirectory(gameConfig)) / "epochs.log";
        std::error_code ec;
        if (std::filesystem::file_size(log, ec) > 1024 * 1024 && !ec) std::filesystem::remove(log, ec);
        engine::Log::OpenFile(log.string());
    }

    // Without its assets the game can show nothing: stop before any window.
    const engine::AssetSearch assets = engine::AssetLocator::Search(engine::AssetLocator::PlacesHere(gameConfig));
    if (!assets.Found()) {
        engine::Log::Error("[Resources] no assets folder");
        std::fprintf(stderr, "epochs: %s\n", assets.MissingMessage().c_str());
        return 1;
    }
    engine::Log::Info("[Resources] assets from " + assets.folder);

    if (headless) {
        if (script.empty()) return Usage("--headless needs --script FILE");
        engine::HeadlessPlatform platform(width, height);
        engine::Engine engine(platform, gameConfig, seed);
        if (!engine.painter().FontReady()) {
            std::fprintf(stderr, "epochs: %s\n", engine.painter().FontError().c_str());
            return 1;
        }
        game::SceneRegistry::RegisterAll(engine);
#ifdef EPOCHS_BENCH_SCENES
        game::BenchScene::Register(engine);
#endif
        // The frame keeps --size; the stored window size and mode are still read, as a window would.
        game::SetScreen::InitializeDesktopDisplay(platform, game::MenuData::Shared());
        // The store outlives every scene: it is made after the engine and goes first.
        game::SystemPlayClock clock;
        std::unique_ptr<game::StoreService> store;
        game::ScriptedStore* scripted = nullptr;
        if (storeKind == "local") {
            store = std::make_unique<game::LocalStore>(engine.mainThread(), engine::SystemInfo::DataDirectory(gameConfig), clock);
        } else {
            auto s = std::make_unique<game::ScriptedStore>(engine.mainThread());
            scripted = s.get();
            store = std::move(s);
        }
        game::BootScene::Register(engine, *store);
        engine::ScriptRunner runner(engine, platform, out);
        game::StoreScriptSteps::Register(runner, scripted);
        std::string error;
        if (!runner.RunFile(script, error)) {
            std::fprintf(stderr, "epochs: script: %s\n", error.c_str());
            return 2;
        }
        for (const auto& file : runner.Written()) std::printf("wrote %s\n", file.c_str());
        game::GamePrefs::Save();
        return 0;
    }

    engine::SdlPlatform platform;
    engine::SdlPlatformConfig config;
    config.width = width;
    config.height = height;
    config.fullscreenWindow = fullscreen;
    config.renderer = renderer;
    config.rendererVariable = gameConfig.environment.renderer;
    config.title = gameConfig.windowTitle;
    std::string error;
    if (!platform.Open(config, error)) {
        std::fprintf(stderr, "epochs: %s\n", error.c_str());
        return 1;
    }
    engine::Engine engine(platform, gameConfig, seed);
    if (!engine.painter().FontReady()) {
        std::fprintf(stderr, "epochs: %s\n", engine.painter().FontError().c_str());
        return 1;
    }
    game::SceneRegistry::RegisterAll(engine);
#ifdef EPOCHS_BENCH_SCENES
    game::BenchScene::Register(engine);
#endif
    if (sizeGiven || fullscreen) {
        // The command line chooses the window for this run only; nothing is stored.
        game::MenuData& menu = game::MenuData::Shared();
        menu.wide = width;
        menu.high = height;
        menu.window = fullscreen ? 0 : 1;
    } else {
        game::SetScreen::InitializeDesktopDisplay(platform, game::MenuData::Shared());
    }
    game::SystemPlayClock clock;
    std::unique_ptr<game::StoreService> store;
    if (storeKind == "scripted")
        store = std::make_unique<game::ScriptedStore>(engine.mainThread());
    else
        store = std::make_unique<game::LocalStore>(engine.mainThread(), engine::SystemInfo::DataDirectory(gameConfig), clock);
    game::BootScene::Register(engine, *store);
    engine.LoadSceneNow(firstScene);
    engine.Run();
    // Quitting by any way (the menu's Exit, the settings' Exit, the window's close
    // button) keeps what the player chose.
    game::GamePrefs::Save();
    return 0;
}
