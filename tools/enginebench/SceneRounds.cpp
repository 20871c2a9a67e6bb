/*
 * Runs benchmark programs one at a time, reads their memory, CPU time and frame times at set
 * moments, and adds the figures to a Samples object that the caller owns. Launch starts each run
 * with its own data folder and a parked pointer. Apart from the drag and the moves, the moments
 * count from the process start, not from the first frame. A run's figures are added only after a
 * check that the program is still running.
 */
#include "SceneRounds.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <thread>

#include <nlohmann/json.hpp>

#include "ChildProcesses.h"
#include "engine/prefs/PrefStore.h"
#include "game/GameConfig.h"
#include "game/settings/GamePrefs.h"

namespace enginebench {
namespace {

namespace fs = std::filesystem;
using std::chrono::duration;
using std::chrono::milliseconds;
using std::chrono::seconds;

// The moments of a still run, after start.
constexpr auto kMemoryAt = seconds(3);
constexpr auto kIdleTo = seconds(8);
// A drag: the block is picked up at kIdleTo, then a second of warm-up (the
// ghost's and the shades' pictures rasterised) before the sample.
constexpr auto kDragWarmUp = seconds(1);
// An animated run: warm-up (pictures rasterised, caches filled), then the sample.
constexpr auto kWarmUp = seconds(2);
// The drag window and the animated window both last this long, and AddMotion divides by it to get
// frames per second, so a window of another length would give a wrong rate.
constexpr auto kSample = seconds(5);
// A grown run: moves from this moment on, each given time to settle (the
// turn's block appears, an era page may open and becomes closable after
// 120 fixed steps), and the memory read this long after the last.
constexpr auto kMovesFrom = seconds(3);
constexpr double kMoveSettleSeconds = 3.2;
constexpr double kAfterClickSeconds = 1.2;
constexpr auto kGrownMemoryAfter = seconds(3);

std::string Tag(const BenchProgram& p, const char* kind, int round) {
    return p.name + "-" + kind + "-" + std::to_string(round);
}

}  // namespace

// The tag must differ between runs: create_directories accepts a folder that already exists and
// leaves its contents in place. The preferences are saved before the path is returned, so they are
// there when Launch starts the program.
fs::path SceneRounds::FreshDataFolder(const std::string& tag) const {
    fs::path folder = work_ / (tag + "-data");
    fs::create_directories(folder);
    engine::PrefStore store((folder / engine::PrefStore::kFileName).string());
    game::GamePrefs prefs(store);
    prefs.SetInt("finishGuide", 1);
    prefs.SetInt("finishHardGuide", 1);
    prefs.Save();
    return folder;
}

std::unique_ptr<ProgramRun> SceneRounds::Launch(const BenchProgram& program, const std::string& tag,
                                                std::vector<std::string> extraArgs) {
    // The pointer waits in the top left corner, over no control of any scene,
    // so that no run starts with something hovered that the last one left.
    XPointer(display_).Play(XPointer::Park());
    std::vector<std::string> args = program.args;
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    auto environment = program.environment;
    // Set after copying the program's own environment, so this folder replaces any value given
    // there for the same variable.
    environment[game::GameConfig().environment.dataDir] = FreshDataFolder(tag).string();
    auto run = std::make_unique<ProgramRun>(args, display_, work_, tag, environment);
    return run;
}

// Divides the CPU time used by the time that really passed, not by the planned span, so a late
// wake-up does not distort the share. 0.15 CPU seconds over 5 s give 3 %; several busy threads can
// exceed 100 %. The call blocks until the given moment.
double SceneRounds::CpuUntil(ProgramRun& run, ProgramRun::Clock::time_point until) {
    double cpu0 = run.CpuSeconds();
    auto t0 = ProgramRun::Clock::now();
    std::this_thread::sleep_until(until);
    double cpu1 = run.CpuSeconds();
    double span = duration<double>(ProgramRun::Clock::now() - t0).count();
    return span > 0 ? (cpu1 - cpu0) / span * 100 : 0;
}

void SceneRounds::Draws(const BenchProgram& p, const std::filesystem::path& file) {
    BenchProgram writing = p;
    writing.environment[game::GameConfig().environment.benchDraws] = file.string();
    auto run = Launch(writing, p.name + "-draws");
    if (!run->WaitFirstFrame()) ChildProcesses::Fail(p.name + " showed no frame:\n" + run->OutputTail());
    // Past the moment the memory is read: the file holds what the last presented frame drew.
    std::this_thread::sleep_until(run->Start() + kMemoryAt + milliseconds(600));
    // Must come before Stop, as it tells a program that ended by itself from one that is ended
    // here.
    run->RequireAlive(p.name);
    run->Stop();
    if (!fs::exists(file)) ChildProcesses::Fail(p.name + " wrote no draws to " + file.string());
}

void SceneRounds::Still(const BenchProgram& p, int round) {
    auto run = Launch(p, Tag(p, "still", round));
    auto first = run->WaitFirstFrame();
    // Fail must not return, because first is dereferenced further down without another check.
    if (!first) ChildProcesses::Fail(p.name + " showed no frame:\n" + run->OutputTail());
    std::this_thread::sleep_until(run->Start() + kMemoryAt);
    run->RequireAlive(p.name);
    double rss = run->ResidentMiB();
    double idle = CpuUntil(*run, run->Start() + kIdleTo);
    // Checked again after the idle window, so that a program that ended during it fails the run
    // instead of adding a low CPU figure.
    run->RequireAlive(p.name);
    samples_.Add(p.name + ".first_frame", *first);
    samples_.Add(p.name + ".resident", rss);
    samples_.Add(p.name + ".idle_cpu", idle);
    std::printf("  round %d %-12s first frame %7.1f ms   memory %6.1f MiB   idle CPU %6.3f %%\n", round,
                p.name.c_str(), *first, rss, idle);
    if (!p.dragLoop.empty()) {
        XPointer pointer(display_);
        // The first point of the drag loop is where the block is picked up; only the points after
        // it are circled.
        std::vector<ScreenPoint> loop(p.dragLoop.begin() + 1, p.dragLoop.end());
        // 1 s of warm-up plus 5 s of sample plus 0.5 s make 6.5 s, so the block is still held when
        // the sample ends.
        double holding = duration<double>(kDragWarmUp + kSample).count() + 0.5;
        pointer.Begin(XPointer::HoldAndCircle(p.dragLoop.front(), loop, holding));
        // Counted from the start of the pointer's commands rather than from the program's start,
        // so the warm-up covers the drag itself.
        auto from = ProgramRun::Clock::now() + kDragWarmUp, to = from + kSample;
        std::this_thread::sleep_until(from);
        double cpu = CpuUntil(*run, to);
        run->RequireAlive(p.name);
        pointer.Finish();
        AddMotion(p.name, "drag_", "while a block was dragged", run->FrameTimes(from, to), cpu, round);
    }
    std::fflush(stdout);
}

void SceneRounds::Animated(const BenchProgram& p, int round) {
    auto run = Launch(p, Tag(p, "animated", round));
    if (!run->WaitFirstFrame()) ChildProcesses::Fail(p.name + " showed no animated frame:\n" + run->OutputTail());
    auto from = run->Start() + kWarmUp, to = from + kSample;
    std::this_thread::sleep_until(from);
    double cpu = CpuUntil(*run, to);
    // The program runs slightly past the window before it is stopped; frames that end after the
    // window are not counted, since FrameTimes selects by from and to.
    std::this_thread::sleep_for(milliseconds(100));
    run->RequireAlive(p.name);
    run->Stop();
    AddMotion(p.name, "", "while animating", run->FrameTimes(from, to), cpu, round);
    std::fflush(stdout);
}

void SceneRounds::AddMotion(const std::string& name, const std::string& prefix, const std::string& what,
                            const std::vector<double>& frames, double cpu, int round) {
    // Without this check an empty list would give a median of 0, which would pass for a perfect
    // frame time.
    if (frames.empty()) ChildProcesses::Fail(name + " drew no frames " + what);
    double median = Samples::MedianOf(frames);
    // The caller's frames must span exactly kSample: 300 frames over 5 s give 60 frames/s.
    double fps = frames.size() / duration<double>(kSample).count();
    samples_.Add(name + "." + prefix + "frame", median);
    samples_.Add(name + "." + prefix + "cpu", cpu);
    samples_.Add(name + "." + prefix + "fps", fps);
    std::printf("  round %d %-12s %s: frame time %6.2f ms (median of %zu frames, %.1f frames/s), CPU %5.1f %%\n", round,
                name.c_str(), what.c_str(), median, frames.size(), fps, cpu);
}

void SceneRounds::Grown(const BenchProgram& p, const std::vector<std::pair<ScreenPoint, ScreenPoint>>& moves,
                        ScreenPoint pageClick, int round) {
    const std::string tag = Tag(p, "grown", round);
    const fs::path dump = work_ / (tag + ".json");
    auto run = Launch(p, tag, {"--dump-on-quit", dump.string()});
    if (!run->WaitFirstFrame()) ChildProcesses::Fail(p.name + " showed no frame:\n" + run->OutputTail());
    std::this_thread::sleep_until(run->Start() + kMovesFrom);
    XPointer pointer(display_);
    for (const auto& [from, to] : moves) {
        XPointer::Commands c = XPointer::Drag(from, to);
        // The order matters: the move settles first, then the click closes a page that may have
        // opened, and the last wait lets that take effect before the next move. Each move thus
        // takes at least 3.2 + 1.2 = 4.4 s.
        for (const auto& list : {XPointer::Wait(kMoveSettleSeconds), XPointer::Click(pageClick),
                                 XPointer::Wait(kAfterClickSeconds)})
            c.insert(c.end(), list.begin(), list.end());
        pointer.Play(c);
        run->RequireAlive(p.name);
    }
    std::this_thread::sleep_for(kGrownMemoryAfter);
    run->RequireAlive(p.name);
    double rss = run->ResidentMiB();
    // The memory is read before this, while the process still exists, and the dump after it, since
    // it is written on quitting.
    run->Stop();
    std::ifstream in(dump);
    // With exceptions turned off, a missing or malformed dump yields a discarded value that is no
    // object, so both sizes stay 0 and the run fails below with a message naming the dump.
    nlohmann::json state = nlohmann::json::parse(in, nullptr, false);
    int wide = 0, high = 0;
    if (state.is_object() && state["state"].is_object()) {
        wide = state["state"].value("wideLimit", 0);
        high = state["state"].value("hightLimit", 0);
    }
    // Only a board of more than 25 cells counts as grown: 5 x 5 fails, 5 x 6 passes. The memory
    // figure is added after this test, so a run whose moves had no effect never enters the
    // samples.
    if (wide * high <= 25)
        ChildProcesses::Fail(p.name + ": the moves did not grow the board (" + std::to_string(wide) + " x " +
                             std::to_string(high) + " after them; see " + dump.string() + ")");
    samples_.Add(p.name + ".grown_resident", rss);
    std::printf("  round %d %-12s memory after the board grew to %d x %d: %6.1f MiB\n", round, p.name.c_str(), wide,
                high, rss);
    std::fflush(stdout);
}

}  // namespace enginebench
