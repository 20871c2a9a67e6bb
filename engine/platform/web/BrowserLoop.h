#pragma once
// In a browser the page calls the game once an animation frame instead of a
// loop that waits for the next frame: Run hands the engine to that callback
// and does not return. The page's hooks read the engine through it (the
// state dump, where an object is drawn), for the page's own tests.
#include <functional>

namespace engine {

class Engine;

class BrowserLoop {
public:
    // Plays one engine frame per animation frame until the game quits, then
    // calls onQuit. Does not return; the caller's locals stay alive.
    static void Run(Engine& engine, std::function<void()> onQuit);
};

}  // namespace engine
