// Epochs: starts the game in a window, or plays a script without one.
#include <SDL.h>
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/CommandLine.h"
#include "engine/audio/RecordingAudioOutput.h"
#include "engine/core/Log.h"
#include "engine/core/OutsideJson.h"
#include "engine/core/SeedSequence.h"
#include "engine/driver/InputRecorder.h"
#include "engine/driver/ScriptRunner.h"
#include "engine/driver/StateFileWriter.h"
#include <nlohmann/json.hpp>
#include "engine/platform/LegacyFolders.h"
#include "engine/platform/SystemInfo.h"
#include "engine/platform/null/HeadlessPlatform.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/prefs/PrefStore.h"
#include "engine/platform/web/BrowserLoop.h"
#include "engine/resources/AssetLocator.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Painter.h"
#include "game/GameConfig.h"
#include "game/GameServices.h"
#include "game/frontend/DataErrorScreen.h"
#include "game/frontend/StartFailure.h"
#include "game/scenes/BootScene.h"
#include "game/scenes/MovePlayer.h"
#include "game/scenes/SceneRegistry.h"
#include "game/settings/GamePrefs.h"
#include "game/frontend/SetScreen.h"
#ifdef EPOCHS_BENCH_SCENES
#include "testkit/game/scenes/BenchScene.h"
#endif
#include "game/store/LocalStore.h"
#include "game/store/PlayClock.h"
#include "game/store/ScriptedStore.h"
#include "game/store/StoreScriptSteps.h"

namespace {

constexpr int kMaxSide = app::CommandLine::kMaxSide;

// Reads the seed and the sizes of the screen, the display and the window a
// recording starts with ("seed", "size", "display", "window" at the top of
// the script object; the last two 0 when absent) into those
// asked for (null: not asked, the command line gave it). A script without
// them leaves the values alone; one that cannot be read is left for the
// script runner to report.
bool ReadPixelSize(const nlohmann::json& s, int& width, int& height) {
    if (!s.is_array() || s.size() != 2 || !s[0].is_number_integer() || !s[1].is_number_integer() ||
        s[0].get<int64_t>() <= 0 || s[1].get<int64_t>() <= 0 || s[0].get<int64_t>() > kMaxSide ||
        s[1].get<int64_t>() > kMaxSide)
        return false;
    width = s[0].get<int>();
    height = s[1].get<int>();
    return true;
}

struct PixelSize {
    int width = 0;
    int height = 0;
};

bool RecordedSettings(const std::string& path, uint64_t* seed, int* width, int* height, PixelSize& display,
                      PixelSize& window, std::string& problem) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return true;
    std::stringstream text;
    text << in.rdbuf();
    // What is not a script object (or nests too deep) is refused when the script is run.
    nlohmann::json script = engine::ParseOutsideJson(text.str());
    if (!script.is_object()) return true;
    if (seed && script.contains("seed")) {
        if (!script["seed"].is_number_unsigned()) {
            problem = "the script's \"seed\" must be a whole number of 0 or more";
            return false;
        }
        *seed = script["seed"].get<uint64_t>();
    }
    const std::string range = " must be [width, height] in pixels (1 to " + std::to_string(kMaxSide) + ")";
    if (width && height && script.contains("size") && !ReadPixelSize(script["size"], *width, *height)) {
        problem = "the script's \"size\"" + range;
        return false;
    }
    for (auto [name, size] : {std::pair{"display", &display}, std::pair{"window", &window}}) {
        if (script.contains(name) && !ReadPixelSize(script[name], size->width, size->height)) {
            problem = std::string("the script's \"") + name + "\"" + range;
            return false;
        }
    }
    return true;
}

int Usage(const std::string& problem) {
    std::fputs(app::CommandLine::UsageError(problem).c_str(), stderr);
    return 2;
}

// Plays a move list headless through the real scenes, in a data folder of
// its own (no save or preference of the player's is read or written), and
// prints the battle scene's dump once the game has played out.
int Replay(const app::CommandLine& line, const engine::EngineConfig& gameConfig) {
    namespace fs = std::filesystem;
    std::ifstream in(line.replay, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "epochs: the move list %s cannot be read\n", line.replay.c_str());
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    const game::ParsedMoveList parsed = game::ParseMoveList(text.str());
    if (!parsed.list) {
        std::fprintf(stderr, "epochs: %s: %s\n", line.replay.c_str(), parsed.error.c_str());
        return 2;
    }
    const game::MoveList& list = *parsed.list;
    std::string folderPattern = (fs::temp_directory_path() / "epochs-replay-XXXXXX").string();
    if (!::mkdtemp(folderPattern.data())) {
        std::fprintf(stderr, "epochs: no folder for the replay's data under %s\n", fs::temp_directory_path().c_str());
        return 1;
    }
    const std::string folder = folderPattern;
    ::setenv(gameConfig.environment.dataDir.c_str(), folder.c_str(), 1);
    int status = 0;
    {
        engine::PrefStore store((fs::path(folder) / "prefs.json").string());
        game::GameServices services(store);
        game::MovePlayer::SeasonedPlayer(services.prefs);
        // A list that turns the guide's pages was made by a player who had not read that guide.
        for (const game::Move& m : list.moves)
            if (m.kind == game::MoveKind::GuidePage)
                services.prefs.SetInt(list.header.HeroMode() ? "finishHardGuide" : "finishGuide", 0);
        // Kept in memory to check that each move is taken as itself, and written when asked.
        services.moveLog = std::make_unique<game::MoveLog>(line.movesOut);
        engine::HeadlessPlatform platform(line.sizeGiven ? line.width : game::MovePlayer::kScreenWidth,
                                          line.sizeGiven ? line.height : game::MovePlayer::kScreenHeight);
        engine::Engine engine(platform, gameConfig, list.header.seed);
        engine.SetDrawing(false);
        game::SceneRegistry::RegisterAll(engine, services);
        game::MovePlayer player(platform, engine, services);
        std::string error;
        if (!player.Replay(list, parsed.moveLines, error)) {
            std::fprintf(stderr, "epochs: %s: %s\n", line.replay.c_str(), error.c_str());
            status = 2;
        }
        const nlohmann::json dump = engine.DumpState();
        std::fputs((dump.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n").c_str(), stdout);
        if (!line.finalDump.empty() && !engine::ScriptRunner::WriteState(engine, line.finalDump, error)) {
            std::fprintf(stderr, "epochs: %s\n", error.c_str());
            status = status ? status : 1;
        }
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    // Big buffers (pictures being rasterised, the software renderer's
    // textures) get mappings of their own, so that what an era change or a
    // zoom frees goes back to the system. Left alone, glibc raises this
    // threshold after the first such buffer is freed and keeps the later ones
    // in a heap it seldom gives back (6 MiB after an era change).
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    const engine::EngineConfig gameConfig = game::GameConfig();
    // The window opens at the size of the layouts' reference frame unless told otherwise.
    const app::CommandLine line = app::CommandLine::Parse(argc, argv, static_cast<int>(gameConfig.referenceFrame.x),
                                                          static_cast<int>(gameConfig.referenceFrame.y));
    switch (line.action) {
        case app::CommandLine::Action::Help: std::fputs(app::CommandLine::HelpText(), stdout); return 0;
        case app::CommandLine::Action::Version:
            std::fputs(app::CommandLine::VersionText(EPOCHS_VERSION).c_str(), stdout);
            return 0;
        case app::CommandLine::Action::Fail: return Usage(line.problem);
        case app::CommandLine::Action::Run: break;
    }
    const bool headless = line.headless, fullscreen = line.fullscreen, sizeGiven = line.sizeGiven,
               seedGiven = line.seedGiven;
    const std::string &script = line.script, &out = line.out, &renderer = line.renderer,
                      &firstScene = line.firstScene, &storeKind = line.storeKind, &record = line.record,
                      &finalDump = line.finalDump, &stateFile = line.stateFile, &audioOut = line.audioOut;
    uint64_t seed = line.seed;
    int width = line.width, height = line.height;

    if (headless) engine::Log::SetQuiet(std::getenv("EPOCHS_VERBOSE") == nullptr);

    // What an earlier version kept in other places moves to today's folders
    // first, before anything reads them.
    const engine::LegacyFolders::Report moves = engine::LegacyFolders::Move(gameConfig);

    // A folder that cannot be written (a read-only home) does not stop the
    // game: it is played without saving, and the menu says so.
    const std::string dataFolder = engine::SystemInfo::DataDirectory(gameConfig);
    std::string unwritableFolder;
    for (const std::string& folder : {dataFolder, engine::SystemInfo::ConfigDirectory(gameConfig)}) {
        if (unwritableFolder.empty() && !engine::SystemInfo::CanWriteFolder(folder)) {
            unwritableFolder = folder;
            engine::Log::Warning("[System] the folder " + folder +
                                 " cannot be written: this run saves no games or preferences");
        }
    }

    // The log of the last runs, in the state folder; a long one starts afresh.
    {
        const std::string stateFolder = engine::SystemInfo::StateDirectory(gameConfig);
        std::filesystem::path log = std::filesystem::path(stateFolder) / game::kLogFile;
        std::error_code ec;
        if (std::filesystem::file_size(log, ec) > 1024 * 1024 && !ec) std::filesystem::remove(log, ec);
        if (!engine::SystemInfo::CanWriteFolder(stateFolder) || !engine::Log::OpenFile(log.string()))
            engine::Log::Warning("[System] the log cannot be written to " + log.string() +
                                 "; it goes to the standard error output only");
    }
    for (const std::string& line : moves.moved) engine::Log::Info(line);
    for (const std::string& line : moves.failed) engine::Log::Warning(line);

    // A start that fails says why on the standard error output and, for a
    // player who started the game from a desktop menu, in a message box.
    auto fail = [headless](game::StartFailure::Cause cause, const std::string& detail) {
        std::fprintf(stderr, "epochs: %s\n", detail.c_str());
        if (!headless) {
            game::GamePrefs prefs;
            const game::Language language = prefs.PlayerLanguage();
            engine::SdlPlatform::ShowErrorBox(game::StartFailure::Title(language),
                                              game::StartFailure::Text(cause, detail, language));
        }
        return 1;
    };

    // Without its assets the game can show nothing: stop before any window.
    const engine::AssetSearch assets = engine::AssetLocator::Search(engine::AssetLocator::PlacesHere(gameConfig));
    if (!assets.Found()) {
        engine::Log::Error("[Resources] no assets folder");
        return fail(game::StartFailure::Cause::NoAssets, assets.MissingMessage());
    }
    engine::Log::Info("[Resources] assets from " + assets.folder);

    if (!line.replay.empty()) {
        engine::Log::SetQuiet(std::getenv("EPOCHS_VERBOSE") == nullptr);
        return Replay(line, gameConfig);
    }

    if (headless) {
        // A recording carries the seed and screen size it was made with.
        std::string problem;
        PixelSize display, window;
        if (!RecordedSettings(script, seedGiven ? nullptr : &seed, sizeGiven ? nullptr : &width,
                              sizeGiven ? nullptr : &height, display, window, problem))
            return Usage(problem);
        game::GameServices services;
        services.unwritableFolder = unwritableFolder;
        if (!line.movesOut.empty()) services.moveLog = std::make_unique<game::MoveLog>(line.movesOut);
        engine::HeadlessPlatform platform(width, height);
        // The display the recording was made on, for what the game reads of it.
        if (display.width > 0)
            platform.SetDisplayResolution({static_cast<float>(display.width), static_cast<float>(display.height)});
        engine::Engine engine(platform, gameConfig, seed);
        if (!engine.painter().FontReady()) {
            std::fprintf(stderr, "epochs: %s\n", engine.painter().FontError().c_str());
            return 1;
        }
        engine::RecordingAudioOutput* recording = nullptr;
        if (!audioOut.empty()) {
            std::string error;
            std::unique_ptr<engine::RecordingAudioOutput> output = engine::RecordingAudioOutput::Open(audioOut, &error);
            if (!output) {
                std::fprintf(stderr, "epochs: %s\n", error.c_str());
                return 1;
            }
            recording = output.get();
            engine.UseAudioOutput(std::move(output));
        }
        game::SceneRegistry::RegisterAll(engine, services);
#ifdef EPOCHS_BENCH_SCENES
        game::BenchScene::Register(engine);
#endif
        // The frame keeps --size; the stored window size and mode are still read, as a window would.
        game::SetScreen::InitializeDesktopDisplay(platform, services.menuData, services.prefs);
        // A recording's window keeps the size it had, whatever the preferences say.
        if (window.width > 0) platform.SetWindowSize(window.width, window.height);
        // The store outlives every scene: it is made after the engine and goes first.
        game::SystemPlayClock clock;
        std::unique_ptr<game::StoreService> store;
        game::ScriptedStore* scripted = nullptr;
        if (storeKind == "local") {
            store = std::make_unique<game::LocalStore>(engine.mainThread(), dataFolder, clock);
        } else {
            auto s = std::make_unique<game::ScriptedStore>(engine.mainThread());
            scripted = s.get();
            store = std::move(s);
        }
        game::BootScene::Register(engine, services, *store);
        engine::ScriptRunner runner(engine, platform, out);
        game::StoreScriptSteps::Register(runner, scripted);
        std::string error;
        engine::StateFileWriter state(engine, stateFile);
        if (!stateFile.empty() && !state.Start(error)) {
            std::fprintf(stderr, "epochs: %s\n", error.c_str());
            return 1;
        }
        if (!runner.RunFile(script, error)) {
            std::fprintf(stderr, "epochs: script: %s\n", error.c_str());
            return 2;
        }
        for (const auto& file : runner.Written()) std::printf("wrote %s\n", file.c_str());
        if (recording) {
            if (!recording->Finish()) {
                std::fprintf(stderr, "epochs: the sound recording in %s could not be written completely\n", audioOut.c_str());
                return 1;
            }
            std::printf("wrote %s (%.1f s of sound)\n", audioOut.c_str(), recording->Seconds());
        }
        if (!finalDump.empty()) {
            if (!engine::ScriptRunner::WriteState(engine, finalDump, error)) {
                std::fprintf(stderr, "epochs: %s\n", error.c_str());
                return 1;
            }
            std::printf("wrote %s\n", finalDump.c_str());
        }
        services.prefs.Save();
        return 0;
    }

    // Made before the engine, so that it outlives every scene built on it.
    game::GameServices services;
    services.unwritableFolder = unwritableFolder;
    if (!line.movesOut.empty()) services.moveLog = std::make_unique<game::MoveLog>(line.movesOut);
    engine::SdlPlatform platform;
    engine::SdlPlatformConfig config;
    config.width = width;
    config.height = height;
    config.fullscreenWindow = fullscreen;
    config.renderer = renderer;
    config.rendererVariable = gameConfig.environment.renderer;
    config.title = gameConfig.windowTitle;
    config.appId = gameConfig.appId;
    config.iconFile = (std::filesystem::path(assets.folder) / gameConfig.windowIcon).string();
    std::string error;
    if (!platform.Open(config, error)) return fail(game::StartFailure::Cause::NoWindow, error);
    // Every start deals a new game unless --seed asks for one; the log and a
    // recording keep the seed, so the run can be dealt again.
    if (!seedGiven) seed = engine::SeedSequence::FromEntropy();
    engine::Log::Info("[Seed] " + std::to_string(seed));
    // With --record the engine reads the window through the recorder.
    engine::InputRecorder recorder(platform);
    if (!record.empty() && !recorder.Start(record, seed, firstScene, error)) {
        std::fprintf(stderr, "epochs: %s\n", error.c_str());
        return 1;
    }
    engine::Engine engine(record.empty() ? static_cast<engine::Platform&>(platform) : recorder, gameConfig, seed);
    if (!engine.painter().FontReady()) return fail(game::StartFailure::Cause::NoFont, engine.painter().FontError());
    game::SceneRegistry::RegisterAll(engine, services);
#ifdef EPOCHS_BENCH_SCENES
    game::BenchScene::Register(engine);
#endif
    if (sizeGiven || fullscreen) {
        // The command line chooses the window for this run only; nothing is stored.
        game::MenuData& menu = services.menuData;
        menu.wide = width;
        menu.high = height;
        menu.window = fullscreen ? 0 : 1;
    } else {
        game::SetScreen::InitializeDesktopDisplay(platform, services.menuData, services.prefs);
    }
    game::SystemPlayClock clock;
    std::unique_ptr<game::StoreService> store;
    if (storeKind == "scripted")
        store = std::make_unique<game::ScriptedStore>(engine.mainThread());
    else
        store = std::make_unique<game::LocalStore>(engine.mainThread(), dataFolder, clock);
    game::BootScene::Register(engine, services, *store);
    engine.LoadSceneNow(firstScene);
    engine::StateFileWriter state(engine, stateFile);
    if (!stateFile.empty() && !state.Start(error)) {
        std::fprintf(stderr, "epochs: %s\n", error.c_str());
        return 1;
    }
#ifdef __EMSCRIPTEN__
    // The page plays the frames; what main made stays alive for them.
    engine::BrowserLoop::Run(engine, [&services] { services.prefs.Save(); });
#endif
    engine.Run();
    // Quitting by any way (the menu's Exit, the settings' Exit, the window's close
    // button) keeps what the player chose.
    services.prefs.Save();
    if (!engine.Failure().empty()) std::fprintf(stderr, "epochs: %s\n", engine.Failure().c_str());
    int status = engine.ExitCode();
    if (!record.empty()) {
        if (recorder.Finish()) {
            engine::Log::Info("[Record] " + std::to_string(recorder.Frames()) + " frames recorded in " + record);
        } else {
            std::fprintf(stderr, "epochs: the recording %s could not be written completely\n", record.c_str());
            status = 1;
        }
    }
    if (!finalDump.empty() && !engine::ScriptRunner::WriteState(engine, finalDump, error)) {
        std::fprintf(stderr, "epochs: %s\n", error.c_str());
        status = 1;
    }
    return status;
}
