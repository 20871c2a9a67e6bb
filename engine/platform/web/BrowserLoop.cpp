#include "engine/platform/web/BrowserLoop.h"

#ifdef __EMSCRIPTEN__
#include <SDL.h>
#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

struct Loop {
    Engine* engine = nullptr;
    std::function<void()> onQuit;
    std::string text;  // the last answer of a hook, kept until the next
};

Loop& TheLoop() {
    static Loop loop;
    return loop;
}

void Frame(void*) {
    Loop& loop = TheLoop();
    loop.engine->RunFrame();
    if (loop.engine->QuitRequested()) {
        emscripten_cancel_main_loop();
        if (loop.onQuit) loop.onQuit();
        EM_ASM({ if (Module.epochsQuit) Module.epochsQuit(); });
    }
}

}  // namespace

void BrowserLoop::Run(Engine& engine, std::function<void()> onQuit) {
    TheLoop().engine = &engine;
    TheLoop().onQuit = std::move(onQuit);
    // 0: at the browser's animation frames; 1: main ends here with its locals kept.
    emscripten_set_main_loop_arg(Frame, nullptr, 0, 1);
}

}  // namespace engine

extern "C" {

// The state dump as JSON text, as a script's dump step writes it.
EMSCRIPTEN_KEEPALIVE const char* epochs_state() {
    engine::Loop& loop = engine::TheLoop();
    if (!loop.engine) return "null";
    loop.text = loop.engine->DumpState().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return loop.text.c_str();
}

// The page's size changed: the window (the canvas) follows it, in the
// canvas's pixels, and the game lays itself out anew as after any resize.
EMSCRIPTEN_KEEPALIVE void epochs_resize(int width, int height) {
    engine::Loop& loop = engine::TheLoop();
    if (!loop.engine || width <= 0 || height <= 0) return;
    loop.engine->GetPlatform().SetWindowSize(width, height);
    // The browser's SDL tells nobody of a size it was given: the engine
    // hears of it as of any resize, and draws the new size.
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    event.window.data1 = width;
    event.window.data2 = height;
    SDL_PushEvent(&event);
}

// Where the object at an object path is drawn: "[x, y]" in the canvas's
// pixels from its top left, or "null".
EMSCRIPTEN_KEEPALIVE const char* epochs_target(const char* path) {
    engine::Loop& loop = engine::TheLoop();
    engine::Node* node = loop.engine ? loop.engine->Find(path ? path : "") : nullptr;
    if (!node) return "null";
    engine::Vec2 c = node->WorldRect().Center();
    engine::Vec2 screen = loop.engine->ScreenSize();
    loop.text = nlohmann::json::array({c.x, screen.y - c.y}).dump();
    return loop.text.c_str();
}
}

#else

#include "engine/scene/Engine.h"

namespace engine {

// Outside a browser the engine's own loop plays the frames.
void BrowserLoop::Run(Engine& engine, std::function<void()> onQuit) {
    engine.Run();
    if (onQuit) onQuit();
}

}  // namespace engine

#endif
