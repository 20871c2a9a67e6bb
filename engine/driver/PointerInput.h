#pragma once
// Pointer input as a player makes it, for everything that drives a headless
// engine (the script driver, the test fixtures, the bot): a pointer (-1 the
// mouse's left button, 0 and up a finger) and a phase become the platform
// event the SDL platform would deliver for them.
#include "engine/core/Math.h"
#include "engine/platform/InputEvent.h"

namespace engine {

class HeadlessPlatform;

enum class PointerPhase { Down, Move, Up };

class PointerInput {
public:
    static constexpr int kMouse = -1;

    // The platform event for pointer's phase at a screen point.
    static InputEvent Event(PointerPhase phase, int pointer, Vec2 at);
    // Queues that event for the next frame.
    static void Send(HeadlessPlatform& platform, PointerPhase phase, int pointer, Vec2 at);
    // Queues a press as a player makes it: the mouse moves to the point first
    // (as a real mouse does), a finger only goes down.
    static void Press(HeadlessPlatform& platform, Vec2 at, int pointer = kMouse);
};

}  // namespace engine
