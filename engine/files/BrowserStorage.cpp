#include "engine/files/BrowserStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/threading.h>
#endif

namespace engine {

void BrowserStorage::Persist() {
#ifdef __EMSCRIPTEN__
    // The page's own function (web/shell.js) mounts the folder and copies it;
    // the file system lives on the page's main thread, so it runs there.
    MAIN_THREAD_ASYNC_EM_ASM({
        if (Module.epochsPersist) Module.epochsPersist();
    });
#endif
}

}  // namespace engine
