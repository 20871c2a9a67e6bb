/*
 * Runs Xvfb as a child process and learns its display number through a pipe. Start must succeed
 * before Display holds a usable name; Stop ends and reaps the child, and may be called repeatedly.
 */
#include "XServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "ChildProcesses.h"

namespace enginebench {

void XServer::Start() {
    int fds[2];
    if (pipe(fds) != 0) ChildProcesses::Fail("pipe failed");
    pid_ = fork();
    if (pid_ < 0) ChildProcesses::Fail("fork failed");
    if (pid_ == 0) {
        close(fds[0]);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        std::string fd = std::to_string(fds[1]);
        execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1080x24", "-nolisten", "tcp",
              "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    ChildProcesses::Add(pid_);
    // With the parent's write end closed, read returns 0 if the server dies, which ends the wait
    // before the 15 seconds are up.
    close(fds[1]);
    std::string number;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    // The number may arrive in pieces, so only the newline marks it complete: "3" and a newline
    // give ":3".
    while (std::chrono::steady_clock::now() < deadline && number.find('\n') == std::string::npos) {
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
        // Reaps the server before the run is failed.
        Stop();
        ChildProcesses::Fail("Xvfb did not start (is the package xvfb installed?)");
    }
    display_ = ":" + number.substr(0, number.find('\n'));
}

void XServer::Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    ChildProcesses::Forget(pid_);
    pid_ = -1;
}

}  // namespace enginebench
