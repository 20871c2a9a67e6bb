/*
 * Starts a program with fork and execv, then watches it from outside through its log file, /proc
 * and its CPU clock. The state shared by the methods is pid_: Alive reaps an ended child and sets
 * it to -1, after which Stop does nothing. Memory and CPU time must therefore be read while the
 * program runs, but the log stays on disk, so FrameTimes still works after Stop.
 */
#include "ProgramRun.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "ChildProcesses.h"
#include "game/GameConfig.h"

namespace enginebench {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

// A program that shows nothing in this long has failed.
constexpr auto kFirstFrameTimeout = std::chrono::seconds(20);

// These values are compared directly with the times in the log, so the program has to take its own
// from the same monotonic clock.
long long SteadyNanos(ProgramRun::Clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
}

}  // namespace

ProgramRun::ProgramRun(const std::vector<std::string>& args, const std::string& display, const fs::path& work,
                       const std::string& tag, const std::map<std::string, std::string>& environment)
    : log_(work / (tag + ".log")), output_(work / (tag + ".out")) {
    // A log left under the same tag would be taken for the new program's first frame at once.
    fs::remove(log_);
    start_ = Clock::now();
    pid_ = fork();
    if (pid_ < 0) ChildProcesses::Fail("fork failed");
    if (pid_ == 0) {
        setenv("DISPLAY", display.c_str(), 1);
        const engine::EnvironmentNames names = game::GameConfig().environment;
        setenv(names.benchLog.c_str(), log_.c_str(), 1);
        setenv(names.dataDir.c_str(), (work / "data").c_str(), 1);
        // Set last and with overwriting on, so the caller's variables win over the defaults above;
        // SceneRounds replaces the data folder this way.
        for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
        int out = open(output_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out >= 0) {
            dup2(out, 1);
            dup2(out, 2);
        }
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit skips the flush of stdio buffers copied from the
        // parent, whose text would otherwise be written twice.
        _exit(127);
    }
    ChildProcesses::Add(pid_);
    if (clock_getcpuclockid(pid_, &cpuClock_) != 0) hasCpuClock_ = false;
}

bool ProgramRun::Alive() {
    if (pid_ <= 0) return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        ChildProcesses::Forget(pid_);
        pid_ = -1;
        return false;
    }
    return true;
}

std::optional<double> ProgramRun::WaitFirstFrame() {
    auto deadline = start_ + kFirstFrameTimeout;
    while (Clock::now() < deadline) {
        // The log is read before the check for life, so a program that drew and then ended still
        // gives its time. A first line of 5250000000 against a start of 5000000000 gives 250 ms.
        if (auto first = FirstLine()) return (*first - SteadyNanos(start_)) / 1e6;
        if (!Alive()) return std::nullopt;
        std::this_thread::sleep_for(milliseconds(2));
    }
    return std::nullopt;
}

double ProgramRun::ResidentMiB() const {
    std::ifstream in("/proc/" + std::to_string(pid_) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

double ProgramRun::CpuSeconds() const {
    timespec t{};
    if (hasCpuClock_ && clock_gettime(cpuClock_, &t) == 0) return t.tv_sec + t.tv_nsec / 1e9;
    // Clock ticks from /proc as a fallback: utime and stime, fields 14 and 15.
    std::ifstream in("/proc/" + std::to_string(pid_) + "/stat");
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The program's name, field 2, stands in brackets and may itself hold spaces or brackets, so
    // splitting starts after the last closing one, at field 3.
    std::istringstream rest(all.substr(all.rfind(')') + 2));
    std::string field;
    long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14) utime = std::atoll(field.c_str());
        if (i == 15) stime = std::atoll(field.c_str());
    }
    return static_cast<double>(utime + stime) / sysconf(_SC_CLK_TCK);
}

std::vector<double> ProgramRun::FrameTimes(Clock::time_point from, Clock::time_point to) const {
    std::vector<double> out;
    std::ifstream in(log_);
    std::string kind, line;
    long long at = 0, us = 0;
    while (std::getline(in, line)) {
        std::istringstream s(line);
        // Lines of another kind, such as the "first" line, and lines without both numbers are
        // skipped.
        if (!(s >> kind) || kind != "frame" || !(s >> at >> us)) continue;
        if (at >= SteadyNanos(from) && at <= SteadyNanos(to)) out.push_back(us / 1000.0);
    }
    return out;
}

void ProgramRun::Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    // Up to 300 waits of 10 ms make the 3 s. Alive reaps the child when it ends and sets pid_ to
    // -1, so a positive pid_ afterwards means it is still running.
    for (int i = 0; i < 300 && Alive(); ++i) std::this_thread::sleep_for(milliseconds(10));
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        ChildProcesses::Forget(pid_);
        pid_ = -1;
    }
}

std::string ProgramRun::OutputTail() const {
    std::ifstream in(output_);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return all.size() > 2000 ? all.substr(all.size() - 2000) : all;
}

void ProgramRun::RequireAlive(const std::string& name) {
    if (!Alive()) ChildProcesses::Fail(name + " ended early:\n" + OutputTail());
}

std::optional<long long> ProgramRun::FirstLine() const {
    std::ifstream in(log_);
    std::string kind;
    long long at = 0;
    if (in >> kind >> at && kind == "first") return at;
    return std::nullopt;
}

}  // namespace enginebench
