/*
 * Looks up the mapping that holds this code in the process's own memory map, checks that none of
 * its pages were modified, and tells the kernel to drop them.
 */
#include "engine/core/FreedMemory.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#endif

namespace engine {

void ForgetProgramCode() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    // The executable mapping that holds this very function is the program's code.
    const auto here = reinterpret_cast<uintptr_t>(&ForgetProgramCode);
    std::FILE* maps = std::fopen("/proc/self/smaps", "r");
    if (!maps) return;
    char line[4096];
    uintptr_t start = 0, end = 0;
    bool ours = false;
    while (std::fgets(line, sizeof line, maps)) {
        uintptr_t from = 0, to = 0;
        char perms[5] = {};
        // Only a mapping's header line yields all three fields; the detail lines below it fail the
        // scan and fall through.
        if (std::sscanf(line, "%" SCNxPTR "-%" SCNxPTR " %4s", &from, &to, perms) == 3 && std::strchr(line, ' ')) {
            if (ours) break;  // the mapping's fields ended without a write
            ours = from <= here && here < to && std::strcmp(perms, "r-xp") == 0;
            start = from;
            end = to;
            continue;
        }
        unsigned long dirty = 0;
        if (ours && std::sscanf(line, "Anonymous: %lu kB", &dirty) == 1 && dirty > 0) ours = false;
        if (ours && std::strncmp(line, "VmFlags:", 8) == 0) break;
    }
    std::fclose(maps);
    // Dropped pages are read again from the program's file at the next access, so a modified page
    // would lose its changes; hence the check for anonymous memory above.
    if (ours && end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_DONTNEED);
#endif
}

}  // namespace engine
