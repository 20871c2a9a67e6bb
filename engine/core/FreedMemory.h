#pragma once
// Gives back to the system what the process holds and no longer uses: the
// pages the allocator keeps after big frees, and the pages of the program's
// own code that the start touched. Where the platform cannot (a browser), nothing.
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace engine {

inline void GiveFreedMemoryBack() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

// Unmaps the program's own machine code from the process (never a library's):
// the system keeps it in its file cache, and what runs next maps again only the
// pages it runs. Worth it after a start, whose reading of tables and building
// of scenes runs code the frames that follow never run again. Leaves any
// mapping the process has written to (a debugger's breakpoints) alone.
void ForgetProgramCode();

}  // namespace engine
