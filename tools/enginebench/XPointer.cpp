/*
 * Turns lists of xdotool words into pointer input on one display. Static builders only assemble
 * words, while Play and Begin hand them to Launch, which forks an xdotool process for them. Play
 * waits for its process and checks the exit status; Begin keeps the pid so that Finish can stop it
 * later.
 */
#include "XPointer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "ChildProcesses.h"

namespace enginebench {
namespace {

// One pointer step per frame of a 60 Hz display, so that every frame the game
// draws has moved; a segment between two cells takes a quarter of a second.
constexpr double kStepSeconds = 1.0 / 60;
constexpr int kStepsPerSegment = 15;

std::string Seconds(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", s);
    return buf;
}

void MoveTo(XPointer::Commands& c, ScreenPoint p) {
    c.insert(c.end(), {"mousemove", std::to_string(p.x), std::to_string(p.y)});
}

}  // namespace

// DISPLAY is set after the fork, so the parent's environment stays as it was. A failed exec leaves
// with 127, which Play sees as a failure.
pid_t XPointer::Launch(const Commands& commands) {
    pid_t pid = fork();
    if (pid < 0) ChildProcesses::Fail("fork failed");
    if (pid == 0) {
        setenv("DISPLAY", display_.c_str(), 1);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        std::vector<char*> argv{const_cast<char*>("xdotool")};
        for (const auto& word : commands) argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        execvp("xdotool", argv.data());
        _exit(127);
    }
    ChildProcesses::Add(pid);
    return pid;
}

void XPointer::Play(const Commands& commands) {
    pid_t pid = Launch(commands);
    int status = 0;
    waitpid(pid, &status, 0);
    ChildProcesses::Forget(pid);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        ChildProcesses::Fail("xdotool failed (is the package xdotool installed?)");
}

void XPointer::Begin(const Commands& commands) {
    // player_ holds a single pid, so the earlier player must be stopped and reaped before it is
    // overwritten.
    Finish();
    player_ = Launch(commands);
}

void XPointer::Finish() {
    // Besides making a second call harmless, this keeps kill from getting -1, which would signal
    // every process we may signal.
    if (player_ <= 0) return;
    kill(player_, SIGTERM);
    waitpid(player_, nullptr, 0);
    ChildProcesses::Forget(player_);
    player_ = -1;
    // SIGTERM can land between a mousedown and its mouseup, so the button is released by a
    // separate xdotool run.
    Play({"mouseup", "1"});
}

XPointer::Commands XPointer::Drag(ScreenPoint from, ScreenPoint to) {
    Commands c;
    MoveTo(c, from);
    c.insert(c.end(), {"sleep", "0.2", "mousedown", "1", "sleep", "0.2"});
    MoveTo(c, {(from.x + to.x) / 2, (from.y + to.y) / 2});
    c.insert(c.end(), {"sleep", "0.1"});
    MoveTo(c, to);
    c.insert(c.end(), {"sleep", "0.2", "mouseup", "1"});
    return c;
}

XPointer::Commands XPointer::Click(ScreenPoint at) {
    Commands c;
    MoveTo(c, at);
    c.insert(c.end(), {"sleep", "0.1", "click", "1"});
    return c;
}

XPointer::Commands XPointer::Park() { return {"mousemove", "8", "8"}; }

XPointer::Commands XPointer::Wait(double seconds) { return {"sleep", Seconds(seconds)}; }

// Ends with the button still down; Finish releases it. For 0.5 s there are 30 steps, hence two
// segments of 15; from x 100 to 250 the first step lands on 110.
XPointer::Commands XPointer::HoldAndCircle(ScreenPoint press, const std::vector<ScreenPoint>& loop, double seconds) {
    Commands c;
    MoveTo(c, press);
    c.insert(c.end(), {"sleep", "0.1", "mousedown", "1"});
    if (loop.empty()) return c;
    const int steps = static_cast<int>(std::ceil(seconds / kStepSeconds));
    ScreenPoint from = press;
    size_t next = 0;
    for (int s = 0; s < steps;) {
        ScreenPoint to = loop[next];
        // Testing s here too lets the time run out in the middle of a segment.
        for (int i = 1; i <= kStepsPerSegment && s < steps; ++i, ++s) {
            double t = static_cast<double>(i) / kStepsPerSegment;
            MoveTo(c, {static_cast<int>(std::lround(from.x + (to.x - from.x) * t)),
                       static_cast<int>(std::lround(from.y + (to.y - from.y) * t))});
            c.insert(c.end(), {"sleep", Seconds(kStepSeconds)});
        }
        from = to;
        next = (next + 1) % loop.size();
    }
    return c;
}

}  // namespace enginebench
