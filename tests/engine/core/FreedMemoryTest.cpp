/*
 * Checks that ForgetProgramCode lowers the resident size of the program's own code and that the
 * program still runs correctly afterwards. The size is read from /proc/self/smaps before and after
 * the call, and ordinary work is then run to bring code back in.
 */
#include "engine/core/FreedMemory.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Resident kilobytes of the executable mapping that holds address (-1: none found).
long ResidentCodeAt(uintptr_t address) {
    std::FILE* maps = std::fopen("/proc/self/smaps", "r");
    if (!maps) return -1;
    char line[4096];
    bool ours = false;
    long rss = -1;
    while (std::fgets(line, sizeof line, maps)) {
        uintptr_t from = 0, to = 0;
        char perms[5] = {};
        // Only a mapping's header line yields all three fields. A detail line such as
        // "AnonHugePages:" stops at its second letter, where the dash is expected.
        if (std::sscanf(line, "%" SCNxPTR "-%" SCNxPTR " %4s", &from, &to, perms) == 3) {
            // The next header ends our mapping's details, so a later mapping's Rss cannot
            // overwrite the result.
            if (ours) break;
            ours = from <= address && address < to && std::strchr(perms, 'x');
            continue;
        }
        long kb = 0;
        if (ours && std::sscanf(line, "Rss: %ld kB", &kb) == 1) rss = kb;
    }
    std::fclose(maps);
    return rss;
}

int Fibonacci(int n) { return n < 2 ? n : Fibonacci(n - 1) + Fibonacci(n - 2); }

TEST(FreedMemoryTest, ForgettingTheProgramsCodeShrinksWhatIsResidentAndTheProgramRunsOn) {
    // The function's own address picks out the mapping to measure.
    const auto code = reinterpret_cast<uintptr_t>(&engine::ForgetProgramCode);
    const long before = ResidentCodeAt(code);
    if (before < 0) GTEST_SKIP() << "no /proc/self/smaps here";
    ASSERT_GT(before, 64) << "a test program runs more code than that";
    engine::ForgetProgramCode();
    const long after = ResidentCodeAt(code);
    EXPECT_LT(after, before / 2) << "only the code run since is mapped again";
    // The code comes back as it runs: the same results, strings and all.
    EXPECT_EQ(Fibonacci(20), 6765);
    EXPECT_EQ(std::to_string(42) + "!", "42!");
    engine::GiveFreedMemoryBack();
    // A second call, after code has been mapped in again and freed memory given back, must leave
    // the program running too.
    engine::ForgetProgramCode();
    EXPECT_EQ(Fibonacci(15), 610);
}

}  // namespace
