// The engine benchmark: the game beside the bare floor program (framefloor,
// drawn with nothing but SDL2, SDL2_image and SDL2_ttf), in one run, in real
// windows on a private Xvfb server that this program starts and stops. The
// floors: the bench scene's screen of 100 picture tiles with labels (for the
// engine's own figures and the frames while moving); each measured scene's
// floor, which draws the very pictures at the very sizes and the labels at
// the sizes that scene's frame used at 3 s, each surface freed once uploaded
// (its memory); and a blank window (the first frame). The game is started
// straight into each scene it is measured in:
//   engine  - "Bench" and "BenchAnimated" (built with EPOCHS_BENCH_SCENES=ON),
//             the very screen the floor draws;
//   menu    - the main menu;
//   battle  - a new game on the 5 x 5 board, a block dragged round its cells,
//             and (a run of its own) the board after the era change that
//             grows it to 10 x 5, reached by three moves with eras one turn long;
//   board   - the full-board look-book ("BoardShowcase"), a wonder dragged;
//   music   - the battle again, its music mixed into SDL's disk sink, which
//             plays at the pace of a real device (every other run has no sound);
//   menu_cold, battle_cold - the menu and the battle with an empty picture
//             cache, as at a player's first start (the others share one cache
//             that a first start of each scene fills);
// plus the balance bot's games per second per core on Easy.
// Rounds alternate the order of the programs so that drift hits all alike.
// What each run measures is in SceneRounds.h; the first frame is the moment
// the program writes into EPOCHS_BENCH_LOG once SDL_RenderPresent of its first
// full frame has returned.
//
// Usage: enginebench [--rounds N] [--game PATH] [--floor PATH] [--bot PATH] [--bot-games N] [--draws-game PATH]
// (--draws-game: the game that tells the scene floors what to draw, when the
// measured one cannot, as a build from before it could)
// Prints a table, then its figures as "name: value" lines.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BotRate.h"
#include "ChildProcesses.h"
#include "FigureTable.h"
#include "SceneRounds.h"
#include "XServer.h"
#include "engine/resources/AssetLocator.h"
#include "engine/resources/FontLibrary.h"
#include "game/GameConfig.h"

namespace {

namespace fs = std::filesystem;
using enginebench::BenchProgram;
using enginebench::ChildProcesses;
using enginebench::Goal;
using enginebench::ScreenPoint;

// Bot games per batch and processes at once: a batch of a few seconds that
// keeps to four cores of a shared machine.
constexpr int kBotGames = 40;
constexpr int kBotJobs = 4;

// The centre of a cell of the 5 x 5 board in a 1920 x 1080 window: column x,
// row y from the bottom (the layout of scripts/window-play.sh).
ScreenPoint SmallBoardCell(int x, int y) { return {699 + 130 * x, 169 + 130 * (4 - y)}; }
// The same on the full 10 x 10 board.
ScreenPoint FullBoardCell(int x, int y) { return {622 + 75 * x, 765 - 75 * y}; }
// An empty spot of the sky: a click there closes an era page and touches nothing else.
constexpr ScreenPoint kPageClick{1800, 300};

fs::path SelfDir() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : self.parent_path();
}

bool HasGpuDevice() {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
}

// The machine's load averages: other work inflates every figure, so the
// report says how busy the machine was.
std::string LoadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one.empty() ? "unknown" : one + " " + five + " " + fifteen;
}

// An assets overlay in which every era lasts one turn, so that a few moves
// reach the era change that grows the board; everything else as shipped.
fs::path ShortErasOverlay(const fs::path& work) {
    const engine::EngineConfig config = game::GameConfig();
    const engine::AssetSearch assets = engine::AssetLocator::Search(engine::AssetLocator::PlacesHere(config));
    if (!assets.Found()) ChildProcesses::Fail(assets.MissingMessage());
    const fs::path scene = fs::path("Scenes") / "SampleScene.json";
    std::ifstream in(fs::path(assets.folder) / scene);
    nlohmann::json values = nlohmann::json::parse(in, nullptr, false);
    if (!values.is_object() || !values["ageturns"].is_array())
        ChildProcesses::Fail("cannot read the battle's start values in " + assets.folder);
    for (auto& turns : values["ageturns"]) turns = 1;
    fs::path overlay = work / "short-eras";
    fs::create_directories(overlay / "Scenes");
    std::ofstream(overlay / scene) << values.dump(2);
    return overlay;
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 5, botGames = kBotGames;
    fs::path build = SelfDir();  // the build folder: the game and the bot, the floor under tools/
    std::string game = (build / "epochs").string(), floor = (build / "tools/framefloor/framefloor").string();
    std::string bot = (build / "bot").string(), drawsGame;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--rounds" && i + 1 < argc) {
            rounds = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--game" && i + 1 < argc) {
            game = argv[++i];
        } else if (a == "--floor" && i + 1 < argc) {
            floor = argv[++i];
        } else if (a == "--bot" && i + 1 < argc) {
            bot = argv[++i];
        } else if (a == "--bot-games" && i + 1 < argc) {
            botGames = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--draws-game" && i + 1 < argc) {
            drawsGame = argv[++i];
        } else {
            std::fputs("usage: enginebench [--rounds N] [--game PATH] [--floor PATH] [--bot PATH] [--bot-games N] "
                       "[--draws-game PATH]\n",
                       stderr);
            return 2;
        }
    }
    for (const std::string& exe : {game, floor, bot})
        if (access(exe.c_str(), X_OK) != 0) ChildProcesses::Fail("cannot run " + exe + " (build it first)");
    std::string fontError;
    const engine::EngineConfig config = game::GameConfig();
    std::string font = engine::FontLibrary::FindFontFile(
        {config.fontFamily, config.fontPackage, config.environment.font}, fontError);
    if (font.empty()) ChildProcesses::Fail(fontError);

    char pattern[] = "/tmp/enginebench-XXXXXX";
    if (!mkdtemp(pattern)) ChildProcesses::Fail("no temporary folder");
    fs::path work = pattern;

    // Both programs make the same renderer choice; it is shown, not forced.
    // The game runs without sound except where the music is measured.
    // The game's pictures are read from one cache folder of this run's own.
    const std::string cacheVariable = config.environment.cacheDir;
    const std::string warmCache = (work / "pictures-cache").string();
    const std::map<std::string, std::string> silent{{"SDL_AUDIODRIVER", "dummy"}, {cacheVariable, warmCache}};
    const std::map<std::string, std::string> pacedSink{
        {"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", "/dev/null"}, {cacheVariable, warmCache}};
    auto scene = [&](const char* name) { return std::vector<std::string>{game, "--scene", name, "--seed", "1"}; };
    const BenchProgram floorStill{"floor", {floor, "--font", font}, {}, {}};
    const BenchProgram floorAnimated{"floor", {floor, "--font", font, "--animate"}, {}, {}};
    const BenchProgram engineStill{"engine", scene("Bench"), silent, {}};
    const BenchProgram engineAnimated{"engine", scene("BenchAnimated"), silent, {}};
    const BenchProgram menu{"menu", scene("Menu"), silent, {}};
    // A level-1 block at column 0, row 2 of the seeded board, moved round the cells beside it.
    const BenchProgram battle{"battle", scene("SampleScene"), silent,
                              {SmallBoardCell(0, 2), SmallBoardCell(1, 2), SmallBoardCell(2, 2), SmallBoardCell(2, 1),
                               SmallBoardCell(1, 1), SmallBoardCell(1, 3), SmallBoardCell(2, 3)}};
    // A wonder (column 1, row 3), moved round the middle of the full board.
    const BenchProgram board{"board", scene("BoardShowcase"), silent,
                             {FullBoardCell(1, 3), FullBoardCell(3, 3), FullBoardCell(5, 4), FullBoardCell(7, 6),
                              FullBoardCell(5, 7), FullBoardCell(3, 6)}};
    const BenchProgram music{"music", scene("SampleScene"), pacedSink, {}};
    const BenchProgram blank{"blank", {floor, "--font", font, "--blank"}, silent, {}};
    const fs::path menuDraws = work / "menu-draws.json", battleDraws = work / "battle-draws.json";
    const BenchProgram menuFloor{"menu_floor", {floor, "--font", font, "--draws", menuDraws.string()}, silent, {}};
    const BenchProgram battleFloor{"battle_floor", {floor, "--font", font, "--draws", battleDraws.string()}, silent, {}};
    // A start with an empty picture cache of its own.
    auto cold = [&](const BenchProgram& p, int round) {
        BenchProgram c{p.name + "_cold", p.args, p.environment, {}};
        c.environment[cacheVariable] = (work / (c.name + "-cache-" + std::to_string(round))).string();
        return c;
    };
    BenchProgram shortEras{"battle", scene("SampleScene"), silent, {}};
    shortEras.environment[config.environment.assetsOverlay] = ShortErasOverlay(work).string();
    // Three moves of the seeded game: the second brings the next era, the third the one of the wider board.
    const std::vector<std::pair<ScreenPoint, ScreenPoint>> growingMoves{
        {SmallBoardCell(0, 2), SmallBoardCell(1, 2)},
        {SmallBoardCell(1, 2), SmallBoardCell(2, 2)},
        {SmallBoardCell(1, 1), SmallBoardCell(2, 1)}};

    enginebench::XServer x;
    x.Start();
    std::printf("engine benchmark: %s against %s\n", game.c_str(), floor.c_str());
    std::printf("X server %s (Xvfb 1920x1080x24), renderer %s, %d rounds, %ld cores, load average %s\n",
                x.Display().c_str(), HasGpuDevice() ? "accelerated" : "software (SDL_FRAMEBUFFER_ACCELERATION=0)",
                rounds, sysconf(_SC_NPROCESSORS_ONLN), LoadAverage().c_str());
    std::fflush(stdout);

    enginebench::Samples samples;
    enginebench::SceneRounds runs(x.Display(), work, samples);
    // What the menu and the battle draw, for their floors; these first starts fill the picture cache.
    for (auto [program, file] : {std::pair{menu, menuDraws}, std::pair{battle, battleDraws}}) {
        if (!drawsGame.empty()) program.args.front() = drawsGame;
        runs.Draws(program, file);
    }
    std::vector<std::function<void(int)>> steps{
        [&](int r) { runs.Still(blank, r); },         [&](int r) { runs.Still(menuFloor, r); },
        [&](int r) { runs.Still(battleFloor, r); },   [&](int r) { runs.Still(cold(menu, r), r); },
        [&](int r) { runs.Still(cold(battle, r), r); },
        [&](int r) { runs.Still(floorStill, r); },    [&](int r) { runs.Animated(floorAnimated, r); },
        [&](int r) { runs.Still(engineStill, r); },   [&](int r) { runs.Animated(engineAnimated, r); },
        [&](int r) { runs.Still(menu, r); },          [&](int r) { runs.Still(battle, r); },
        [&](int r) { runs.Grown(shortEras, growingMoves, kPageClick, r); },
        [&](int r) { runs.Still(board, r); },         [&](int r) { runs.Still(music, r); }};
    for (int r = 1; r <= rounds; ++r) {
        // Every other round backwards, so that no program always runs on a warmer cache.
        if (r % 2)
            for (auto& step : steps) step(r);
        else
            for (auto it = steps.rbegin(); it != steps.rend(); ++it) (*it)(r);
    }
    x.Stop();
    std::printf("  bot: %d games on Easy, %d at once\n", botGames, kBotJobs);
    std::fflush(stdout);
    double botRate = enginebench::BotRate::GamesPerSecondPerCore(bot, botGames, kBotJobs);
    std::error_code ec;
    fs::remove_all(work, ec);

    auto m = [&](const std::string& name) { return samples.Median(name); };
    const Goal none{};
    const Goal idleGoal{Goal::Below, 0.3};
    enginebench::FigureTable t;
    t.Add("engine: first frame (ms)", "first_frame", "ms", m("engine.first_frame"), m("floor.first_frame"),
          {Goal::RatioAtMost, 1.2}, 1);
    t.Add("engine: memory at 3 s (MiB)", "resident", "mib", m("engine.resident"), m("floor.resident"),
          {Goal::RatioAtMost, 1.3}, 1);
    t.Add("engine: idle CPU 3-8 s (% of a core)", "idle_cpu", "percent", m("engine.idle_cpu"), m("floor.idle_cpu"),
          idleGoal, 3);
    t.Add("engine: frame time (ms)", "frame", "ms", m("engine.frame"), m("floor.frame"), {Goal::RatioAtMost, 1.5}, 2);
    // The scenes against their own floors: the first frame against a blank
    // window's, a start with an empty picture cache against one with the
    // cache filled, the memory against the floor that draws what the scene draws.
    t.Add("menu: first frame vs a blank window (ms)", "menu_first_frame", "ms", m("menu.first_frame"),
          m("blank.first_frame"), {Goal::RatioAtMost, 1.7}, 1);
    t.Add("menu: first frame, empty picture cache, vs filled (ms)", "menu_cold_first_frame", "ms",
          m("menu_cold.first_frame"), m("menu.first_frame"), {Goal::RatioAtMost, 1.2}, 1);
    t.Add("menu: memory at 3 s vs its scene floor (MiB)", "menu_resident", "mib", m("menu.resident"),
          m("menu_floor.resident"), {Goal::RatioAtMost, 1.0}, 1);
    t.Add("menu: idle CPU 3-8 s (%)", "menu_idle_cpu", "percent", m("menu.idle_cpu"), m("floor.idle_cpu"), idleGoal,
          3);
    for (const char* name : {"battle", "board"}) {
        const std::string s = name, label = s == "battle" ? "battle 5x5: " : "full board: ";
        if (s == "battle") {
            t.Add(label + "first frame vs a blank window (ms)", "battle_first_frame", "ms", m("battle.first_frame"),
                  m("blank.first_frame"), {Goal::RatioAtMost, 1.7}, 1);
            t.Add(label + "first frame, empty picture cache, vs filled (ms)", "battle_cold_first_frame", "ms",
                  m("battle_cold.first_frame"), m("battle.first_frame"), {Goal::RatioAtMost, 1.2}, 1);
            t.Add(label + "memory at 3 s vs its scene floor (MiB)", "battle_resident", "mib", m("battle.resident"),
                  m("battle_floor.resident"), {Goal::RatioAtMost, 1.0}, 1);
            t.Add(label + "memory, board grown to 10x5 (MiB)", "battle_grown_resident", "mib",
                  m("battle.grown_resident"), m("battle_floor.resident"), {Goal::AtMost, 55}, 1);
        } else {
            t.Add(label + "first frame vs a blank window (ms)", "board_first_frame", "ms", m("board.first_frame"),
                  m("blank.first_frame"), none, 1);
            t.Add(label + "memory at 3 s (MiB)", "board_resident", "mib", m("board.resident"), -1, {Goal::AtMost, 52},
                  1);
        }
        t.Add(label + "idle CPU 3-8 s (%)", s + "_idle_cpu", "percent", m(s + ".idle_cpu"), m("floor.idle_cpu"),
              idleGoal, 3);
        t.Add(label + "frame while dragging (ms)", s + "_drag_frame", "ms", m(s + ".drag_frame"), m("floor.frame"),
              {Goal::RatioAtMost, s == "battle" ? 1.2 : 1.3}, 2);
        t.Add(label + "CPU while dragging (%)", s + "_drag_cpu", "percent", m(s + ".drag_cpu"), m("floor.cpu"),
              {Goal::RatioAtMost, 1.3}, 1);
        t.Add(label + "frames/s while dragging", s + "_drag_fps", "", m(s + ".drag_fps"), m("floor.fps"), none, 1);
    }
    t.Add("battle 5x5: idle CPU, music into a paced sink (%)", "music_idle_cpu", "percent", m("music.idle_cpu"), -1,
          none, 3);
    t.Add("battle 5x5: what the music costs (% of a core)", "music_cost", "percent",
          m("music.idle_cpu") - m("battle.idle_cpu"), -1, none, 3);
    t.Add("bot: games per second per core on Easy", "bot_games_per_second_per_core", "", botRate, -1,
          {Goal::AtLeast, 10}, 2);

    std::printf("\nload average at the end %s\n", LoadAverage().c_str());
    std::printf("medians of %d rounds\n", rounds);
    t.Print(stdout);
    return 0;
}
