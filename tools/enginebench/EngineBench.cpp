// The engine benchmark: the game ("epochs --scene Bench", built with
// EPOCHS_BENCH_SCENES=ON; a full screen of
// 100 picture tiles with labels) beside the bare floor program (framefloor:
// the same screen drawn with nothing but SDL2, SDL2_image and SDL2_ttf), in
// one run, in real windows on a private Xvfb server that this program starts
// and stops. Rounds alternate the two programs so that drift hits both alike.
//
// Measured for each program:
//   first frame  - from just before fork() to the moment the program's first
//                  full frame has been presented (SDL_RenderPresent returned,
//                  which with the software renderer means the image went to
//                  the X server and was synced). The program writes that
//                  moment (CLOCK_MONOTONIC) into the file EPOCHS_BENCH_LOG.
//   memory       - VmRSS from /proc/PID/status 3 s after start.
//   idle CPU     - the process's CPU clock (all threads, nanoseconds) from
//                  3 s to 8 s after start, as a percentage of one core.
//   frame time   - the median work per drawn frame (input to present, from
//                  the same log) over 5 s of animation, after 2 s of warm-up
//                  ("BenchAnimated" and framefloor --animate).
//
// Usage: enginebench [--rounds N] [--game PATH] [--floor PATH]
// Prints a table, then its figures as "name: value" lines.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/resources/FontLibrary.h"
#include "game/GameConfig.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using std::chrono::duration;
using std::chrono::milliseconds;
using std::chrono::seconds;

// The moments of a static run, after start.
constexpr auto kMemoryAt = seconds(3);
constexpr auto kIdleFrom = seconds(3);
constexpr auto kIdleTo = seconds(8);
// An animated run: warm-up (pictures rasterised, caches filled), then the sample.
constexpr auto kWarmUp = seconds(2);
constexpr auto kSample = seconds(5);
// A program that shows nothing in this long has failed.
constexpr auto kFirstFrameTimeout = seconds(20);

// The goals: ours against the floor's.
constexpr double kFirstFrameGoal = 1.2;
constexpr double kMemoryGoal = 1.3;
constexpr double kIdleCpuGoalPercent = 0.3;
constexpr double kFrameTimeGoal = 1.5;

long long SteadyNanos(Clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Programs started and not yet reaped: a failure ends them before leaving.
std::vector<pid_t> gChildren;

void Forget(pid_t pid) { gChildren.erase(std::remove(gChildren.begin(), gChildren.end(), pid), gChildren.end()); }

[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "enginebench: %s\n", message.c_str());
    // Newest first, so the X server goes last.
    for (auto it = gChildren.rbegin(); it != gChildren.rend(); ++it) {
        kill(*it, SIGTERM);
        waitpid(*it, nullptr, 0);
    }
    std::exit(1);
}

// A private X server on a free display, found by the server itself (-displayfd).
class XServer {
public:
    void Start() {
        int fds[2];
        if (pipe(fds) != 0) Fail("pipe failed");
        pid_ = fork();
        if (pid_ < 0) Fail("fork failed");
        if (pid_ == 0) {
            close(fds[0]);
            int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            std::string fd = std::to_string(fds[1]);
            execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1080x24", "-nolisten",
                  "tcp", "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        gChildren.push_back(pid_);
        close(fds[1]);
        std::string number;
        auto deadline = Clock::now() + seconds(15);
        while (Clock::now() < deadline && number.find('\n') == std::string::npos) {
            pollfd p{fds[0], POLLIN, 0};
            if (poll(&p, 1, 100) > 0) {
                char buf[32];
                ssize_t n = read(fds[0], buf, sizeof buf);
                if (n <= 0) break;
                number.append(buf, static_cast<size_t>(n));
            }
        }
        close(fds[0]);
        if (number.find('\n') == std::string::npos) {
            Stop();
            Fail("Xvfb did not start (is the package xvfb installed?)");
        }
        display_ = ":" + number.substr(0, number.find('\n'));
    }
    void Stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        Forget(pid_);
        pid_ = -1;
    }
    ~XServer() { Stop(); }
    const std::string& Display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

struct Program {
    std::string name;  // "ours" or "floor"
    std::vector<std::string> staticArgs;
    std::vector<std::string> animatedArgs;
};

// One launched program with its log.
class Run {
public:
    Run(const std::vector<std::string>& args, const std::string& display, const fs::path& work, const std::string& tag)
        : log_(work / (tag + ".log")), output_(work / (tag + ".out")) {
        fs::remove(log_);
        start_ = Clock::now();
        pid_ = fork();
        if (pid_ < 0) Fail("fork failed");
        if (pid_ == 0) {
            setenv("DISPLAY", display.c_str(), 1);
            const engine::EnvironmentNames names = game::GameConfig().environment;
            setenv(names.benchLog.c_str(), log_.c_str(), 1);
            setenv(names.dataDir.c_str(), (work / "data").c_str(), 1);
            int out = open(output_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (out >= 0) {
                dup2(out, 1);
                dup2(out, 2);
            }
            std::vector<char*> argv;
            for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        gChildren.push_back(pid_);
        if (clock_getcpuclockid(pid_, &cpuClock_) != 0) hasCpuClock_ = false;
    }
    ~Run() { Stop(); }

    Clock::time_point Start() const { return start_; }
    bool Alive() {
        if (pid_ <= 0) return false;
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            Forget(pid_);
            pid_ = -1;
            return false;
        }
        return true;
    }
    // Milliseconds from fork to the first presented frame, or nothing on timeout or exit.
    std::optional<double> WaitFirstFrame() {
        auto deadline = start_ + kFirstFrameTimeout;
        while (Clock::now() < deadline) {
            if (auto first = FirstLine()) return (*first - SteadyNanos(start_)) / 1e6;
            if (!Alive()) return std::nullopt;
            std::this_thread::sleep_for(milliseconds(2));
        }
        return std::nullopt;
    }
    // Resident memory in MiB now.
    double ResidentMiB() const {
        std::ifstream in("/proc/" + std::to_string(pid_) + "/status");
        std::string line;
        while (std::getline(in, line))
            if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
        return 0;
    }
    // CPU time of all threads so far, in seconds.
    double CpuSeconds() const {
        timespec t{};
        if (hasCpuClock_ && clock_gettime(cpuClock_, &t) == 0) return t.tv_sec + t.tv_nsec / 1e9;
        // Clock ticks from /proc as a fallback: utime and stime, fields 14 and 15.
        std::ifstream in("/proc/" + std::to_string(pid_) + "/stat");
        std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::istringstream rest(all.substr(all.rfind(')') + 2));
        std::string field;
        long long utime = 0, stime = 0;
        for (int i = 3; i <= 15 && rest >> field; ++i) {
            if (i == 14) utime = std::atoll(field.c_str());
            if (i == 15) stime = std::atoll(field.c_str());
        }
        return static_cast<double>(utime + stime) / sysconf(_SC_CLK_TCK);
    }
    // Work per drawn frame (ms) of the frames that ended between from and to.
    std::vector<double> FrameTimes(Clock::time_point from, Clock::time_point to) const {
        std::vector<double> out;
        std::ifstream in(log_);
        std::string kind;
        long long at = 0, us = 0;
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream s(line);
            if (!(s >> kind) || kind != "frame" || !(s >> at >> us)) continue;
            if (at >= SteadyNanos(from) && at <= SteadyNanos(to)) out.push_back(us / 1000.0);
        }
        return out;
    }
    void Stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        for (int i = 0; i < 300 && Alive(); ++i) std::this_thread::sleep_for(milliseconds(10));
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            Forget(pid_);
            pid_ = -1;
        }
    }
    std::string OutputTail() const {
        std::ifstream in(output_);
        std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return all.size() > 2000 ? all.substr(all.size() - 2000) : all;
    }

private:
    std::optional<long long> FirstLine() const {
        std::ifstream in(log_);
        std::string kind;
        long long at = 0;
        if (in >> kind >> at && kind == "first") return at;
        return std::nullopt;
    }

    fs::path log_, output_;
    Clock::time_point start_;
    pid_t pid_ = -1;
    clockid_t cpuClock_{};
    bool hasCpuClock_ = true;
};

struct Figures {
    std::vector<double> firstMs, residentMiB, idleCpuPercent, frameMs, fps;
};

void StaticRound(const Program& p, const std::string& display, const fs::path& work, int round, Figures& f) {
    Run run(p.staticArgs, display, work, p.name + "-static-" + std::to_string(round));
    auto first = run.WaitFirstFrame();
    if (!first) Fail(p.name + " showed no frame:\n" + run.OutputTail());
    std::this_thread::sleep_until(run.Start() + kMemoryAt);
    if (!run.Alive()) Fail(p.name + " ended early:\n" + run.OutputTail());
    double rss = run.ResidentMiB();
    double cpu0 = run.CpuSeconds();
    auto t0 = Clock::now();
    std::this_thread::sleep_until(run.Start() + kIdleTo);
    double cpu1 = run.CpuSeconds();
    double span = duration<double>(Clock::now() - t0).count();
    if (!run.Alive()) Fail(p.name + " ended early:\n" + run.OutputTail());
    run.Stop();
    double idle = span > 0 ? (cpu1 - cpu0) / span * 100 : 0;
    f.firstMs.push_back(*first);
    f.residentMiB.push_back(rss);
    f.idleCpuPercent.push_back(idle);
    std::printf("  round %d %-5s  first frame %7.1f ms   memory %6.1f MiB   idle CPU %6.3f %%\n", round,
                p.name.c_str(), *first, rss, idle);
    std::fflush(stdout);
}

void AnimatedRound(const Program& p, const std::string& display, const fs::path& work, int round, Figures& f) {
    Run run(p.animatedArgs, display, work, p.name + "-animated-" + std::to_string(round));
    if (!run.WaitFirstFrame()) Fail(p.name + " showed no animated frame:\n" + run.OutputTail());
    auto from = run.Start() + kWarmUp, to = from + kSample;
    std::this_thread::sleep_until(to + milliseconds(100));
    if (!run.Alive()) Fail(p.name + " ended early:\n" + run.OutputTail());
    run.Stop();
    std::vector<double> frames = run.FrameTimes(from, to);
    if (frames.empty()) Fail(p.name + " drew no frames while animating");
    double median = Median(frames);
    double fps = frames.size() / duration<double>(kSample).count();
    f.frameMs.push_back(median);
    f.fps.push_back(fps);
    std::printf("  round %d %-5s  frame time %6.2f ms (median of %zu frames, %.1f frames/s)\n", round, p.name.c_str(),
                median, frames.size(), fps);
    std::fflush(stdout);
}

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

// The machine's load average over the last minute: other work inflates every
// figure, so the report says how busy the machine was.
std::string LoadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string one;
    in >> one;
    return one.empty() ? "unknown" : one;
}

std::string Ratio(double ours, double floor) {
    if (floor <= 0) return "n/a";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", ours / floor);
    return buf;
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 3;
    fs::path build = SelfDir();  // the build folder: the game, and the floor under tools/
    std::string game = (build / "epochs").string(), floor = (build / "tools/framefloor/framefloor").string();
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--rounds" && i + 1 < argc) {
            rounds = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--game" && i + 1 < argc) {
            game = argv[++i];
        } else if (a == "--floor" && i + 1 < argc) {
            floor = argv[++i];
        } else {
            std::fputs("usage: enginebench [--rounds N] [--game PATH] [--floor PATH]\n", stderr);
            return 2;
        }
    }
    for (const std::string& exe : {game, floor})
        if (access(exe.c_str(), X_OK) != 0) Fail("cannot run " + exe + " (build it first)");
    std::string fontError;
    const engine::EngineConfig config = game::GameConfig();
    std::string font = engine::FontLibrary::FindFontFile(
        {config.fontFamily, config.fontPackage, config.environment.font}, fontError);
    if (font.empty()) Fail(fontError);

    char pattern[] = "/tmp/enginebench-XXXXXX";
    if (!mkdtemp(pattern)) Fail("no temporary folder");
    fs::path work = pattern;
    fs::create_directories(work / "data");

    // Both programs make the same renderer choice; it is shown, not forced.
    Program ours{"ours", {game, "--scene", "Bench"}, {game, "--scene", "BenchAnimated"}};
    Program bare{"floor", {floor, "--font", font}, {floor, "--font", font, "--animate"}};

    XServer x;
    x.Start();
    std::printf("engine benchmark: %s against %s\n", game.c_str(), floor.c_str());
    std::printf("X server %s (Xvfb 1920x1080x24), renderer %s, %d rounds, %ld cores, load average %s\n",
                x.Display().c_str(), HasGpuDevice() ? "accelerated" : "software (SDL_FRAMEBUFFER_ACCELERATION=0)",
                rounds, sysconf(_SC_NPROCESSORS_ONLN), LoadAverage().c_str());
    std::fflush(stdout);

    Figures o, b;
    for (int r = 1; r <= rounds; ++r) {
        // Alternate who goes first, so neither always runs on a warmer cache.
        if (r % 2) {
            StaticRound(ours, x.Display(), work, r, o);
            StaticRound(bare, x.Display(), work, r, b);
        } else {
            StaticRound(bare, x.Display(), work, r, b);
            StaticRound(ours, x.Display(), work, r, o);
        }
    }
    for (int r = 1; r <= rounds; ++r) {
        if (r % 2) {
            AnimatedRound(ours, x.Display(), work, r, o);
            AnimatedRound(bare, x.Display(), work, r, b);
        } else {
            AnimatedRound(bare, x.Display(), work, r, b);
            AnimatedRound(ours, x.Display(), work, r, o);
        }
    }
    x.Stop();
    std::error_code ec;
    fs::remove_all(work, ec);

    double first = Median(o.firstMs), firstFloor = Median(b.firstMs);
    double rss = Median(o.residentMiB), rssFloor = Median(b.residentMiB);
    double idle = Median(o.idleCpuPercent), idleFloor = Median(b.idleCpuPercent);
    double frame = Median(o.frameMs), frameFloor = Median(b.frameMs);
    bool firstOk = first <= kFirstFrameGoal * firstFloor;
    bool rssOk = rss <= kMemoryGoal * rssFloor;
    bool idleOk = idle < kIdleCpuGoalPercent;
    bool frameOk = frame <= kFrameTimeGoal * frameFloor;

    std::printf("\nload average at the end %s\n", LoadAverage().c_str());
    std::printf("medians of %d rounds      ours      floor    ratio  goal\n", rounds);
    std::printf("first frame (ms)     %9.1f  %9.1f  %7s  <= %.1fx floor: %s\n", first, firstFloor,
                Ratio(first, firstFloor).c_str(), kFirstFrameGoal, firstOk ? "met" : "MISSED");
    std::printf("memory at 3 s (MiB)  %9.1f  %9.1f  %7s  <= %.1fx floor: %s\n", rss, rssFloor,
                Ratio(rss, rssFloor).c_str(), kMemoryGoal, rssOk ? "met" : "MISSED");
    std::printf("idle CPU 3-8 s (%%)   %9.3f  %9.3f  %7s  < %.1f %% of a core: %s\n", idle, idleFloor,
                Ratio(idle, idleFloor).c_str(), kIdleCpuGoalPercent, idleOk ? "met" : "MISSED");
    std::printf("frame time (ms)      %9.2f  %9.2f  %7s  <= %.1fx floor: %s\n\n", frame, frameFloor,
                Ratio(frame, frameFloor).c_str(), kFrameTimeGoal, frameOk ? "met" : "MISSED");

    std::printf("first_frame_ms: %.1f\n", first);
    std::printf("first_frame_floor_ms: %.1f\n", firstFloor);
    std::printf("first_frame_ratio: %s\n", Ratio(first, firstFloor).c_str());
    std::printf("resident_mib: %.1f\n", rss);
    std::printf("resident_floor_mib: %.1f\n", rssFloor);
    std::printf("resident_ratio: %s\n", Ratio(rss, rssFloor).c_str());
    std::printf("idle_cpu_percent: %.3f\n", idle);
    std::printf("idle_cpu_floor_percent: %.3f\n", idleFloor);
    std::printf("idle_cpu_ratio: %s\n", Ratio(idle, idleFloor).c_str());
    std::printf("frame_ms: %.2f\n", frame);
    std::printf("frame_floor_ms: %.2f\n", frameFloor);
    std::printf("frame_ratio: %s\n", Ratio(frame, frameFloor).c_str());
    std::printf("goals_met: %d/4\n", firstOk + rssOk + idleOk + frameOk);
    return 0;
}
