#pragma once
// Gives back to the system the pages the allocator keeps after big frees,
// where the C library can (glibc's malloc_trim); elsewhere (a browser) nothing.
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace engine {

inline void GiveFreedMemoryBack() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

}  // namespace engine
