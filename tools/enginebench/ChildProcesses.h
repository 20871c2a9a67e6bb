#pragma once
// The programs the benchmark has started and not yet reaped. A failure ends
// them, newest first (so the X server goes last), before the benchmark leaves.
#include <sys/types.h>

#include <string>

namespace enginebench {

class ChildProcesses {
public:
    // Remembers a started child.
    static void Add(pid_t pid);
    // Forgets a child that has been reaped.
    static void Forget(pid_t pid);
    // Prints the message, ends every remembered child and exits with status 1.
    [[noreturn]] static void Fail(const std::string& message);
};

}  // namespace enginebench
