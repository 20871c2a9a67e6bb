#pragma once
// The measuring runs of the benchmark, each one program started afresh in
// the private X server; every run adds its figures to the samples under the
// program's name:
//   still    - first_frame (fork to the first presented frame), resident
//              (VmRSS 3 s after start) and idle_cpu (the CPU of all threads
//              from 3 s to 8 s, % of a core); with a drag loop, then from
//              9 s to 14 s with a block held and moved round the loop:
//              drag_frame (median work per drawn frame), drag_cpu, drag_fps.
//   animated - frame, cpu and fps from 2 s to 7 s of an animated program.
//   grown    - resident 3 s after a few moves have made the era change that
//              grows the battle's board (grown_resident).
// Draws is no measuring run: it starts the game once to learn what its frame
// draws at 3 s, for the scene's floor to draw the same.
#include <filesystem>
#include <string>
#include <vector>

#include "BenchProgram.h"
#include "ProgramRun.h"
#include "Samples.h"

namespace enginebench {

class SceneRounds {
public:
    SceneRounds(std::string display, std::filesystem::path work, Samples& samples)
        : display_(std::move(display)), work_(std::move(work)), samples_(samples) {}

    void Still(const BenchProgram& program, int round);
    void Animated(const BenchProgram& program, int round);
    // The moves are played from 3 s on, each followed by a click that closes
    // an era page; the run fails unless the board has then grown.
    void Grown(const BenchProgram& program, const std::vector<std::pair<ScreenPoint, ScreenPoint>>& moves,
               ScreenPoint pageClick, int round);

    // Starts the program with EPOCHS_BENCH_DRAWS naming file and stops it 3 s
    // after start, when file holds what its frame used then.
    void Draws(const BenchProgram& program, const std::filesystem::path& file);

    // A data folder of its own for one run, with the preferences of a player
    // who has read the first-game guides (so a new game starts at once).
    std::filesystem::path FreshDataFolder(const std::string& tag) const;

private:
    // Starts the program with a fresh data folder and waits for its first frame.
    std::unique_ptr<ProgramRun> Launch(const BenchProgram& program, const std::string& tag,
                                       std::vector<std::string> extraArgs = {});
    // Adds the figures of a sample of moving frames: NAME.PREFIXframe (the
    // median work per frame), NAME.PREFIXcpu and NAME.PREFIXfps.
    void AddMotion(const std::string& name, const std::string& prefix, const std::string& what,
                   const std::vector<double>& frames, double cpu, int round);
    // The CPU share (% of a core) of the run from now until the moment.
    static double CpuUntil(ProgramRun& run, ProgramRun::Clock::time_point until);

    std::string display_;
    std::filesystem::path work_;
    Samples& samples_;
};

}  // namespace enginebench
