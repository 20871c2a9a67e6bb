/*
 * Keeps one process-wide list of child pids in the order they were added; Fail walks it backwards,
 * ending and reaping each child before it signals the next.
 */
#include "ChildProcesses.h"

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace enginebench {
namespace {

std::vector<pid_t>& Children() {
    static std::vector<pid_t> children;
    return children;
}

}  // namespace

void ChildProcesses::Add(pid_t pid) { Children().push_back(pid); }

// Once a child is reaped the system may reuse its pid, and Fail would then signal a stranger.
void ChildProcesses::Forget(pid_t pid) {
    auto& c = Children();
    c.erase(std::remove(c.begin(), c.end(), pid), c.end());
}

void ChildProcesses::Fail(const std::string& message) {
    std::fprintf(stderr, "enginebench: %s\n", message.c_str());
    auto& c = Children();
    for (auto it = c.rbegin(); it != c.rend(); ++it) {
        kill(*it, SIGTERM);
        waitpid(*it, nullptr, 0);
    }
    std::exit(1);
}

}  // namespace enginebench
