#pragma once
// One launched program in the private X server, with the frame log it writes
// (EPOCHS_BENCH_LOG: "first T" once its first frame is on screen, then
// "frame T US" per drawn frame) and what /proc says of it: resident memory
// and the CPU time of all its threads. Ended on destruction.
#include <sys/types.h>
#include <time.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace enginebench {

class ProgramRun {
public:
    using Clock = std::chrono::steady_clock;

    // Starts args[0] with the display, the frame log and a data folder under
    // work, plus the extra environment variables; output goes to work/TAG.out.
    ProgramRun(const std::vector<std::string>& args, const std::string& display, const std::filesystem::path& work,
               const std::string& tag, const std::map<std::string, std::string>& environment = {});
    ~ProgramRun() { Stop(); }
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // The moment just before fork().
    Clock::time_point Start() const { return start_; }
    // False once the program has ended.
    bool Alive();
    // Milliseconds from fork to the first presented frame, or nothing on timeout or exit.
    std::optional<double> WaitFirstFrame();
    // Resident memory (VmRSS) in MiB now.
    double ResidentMiB() const;
    // CPU time of all threads so far, in seconds.
    double CpuSeconds() const;
    // Work per drawn frame (ms) of the frames that ended between from and to.
    std::vector<double> FrameTimes(Clock::time_point from, Clock::time_point to) const;
    // Asks the program to quit (SIGTERM), waits up to 3 s, then kills it.
    void Stop();
    // The end of what the program printed, for a failure message.
    std::string OutputTail() const;
    // Fails the benchmark with the program's output unless it is still running.
    void RequireAlive(const std::string& name);

private:
    std::optional<long long> FirstLine() const;

    std::filesystem::path log_, output_;
    Clock::time_point start_;
    pid_t pid_ = -1;
    clockid_t cpuClock_{};
    bool hasCpuClock_ = true;
};

}  // namespace enginebench
