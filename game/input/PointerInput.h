#pragma once
// One way to ask about a pointer, whether it is the mouse or a finger:
// -1 is the primary (left) mouse button, 0 and above are touch fingers.
// Both helpers read the raw input state of the current frame, not the
// interface's event stream, so they answer in any frame and on any screen.
#include <optional>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace game {

class PointerInput {
public:
    // The pointer identifier of the primary mouse button.
    static constexpr int kMousePointer = -1;
    // The pointer of keyboard play on the board (the board cursor); far below
    // the other mouse buttons' identifiers (-2, -3).
    static constexpr int kKeyboardPointer = -100;

    PointerInput() = delete;

    // True when pointerId is a touch that the system cancelled in this frame.
    static bool WasCanceled(const engine::Input& input, int pointerId);
    // True while the pointer is held; position gets its screen position
    // (the mouse position for the mouse, and for a finger that is not down).
    static bool TryGetHeldPosition(const engine::Input& input, int pointerId, engine::Vec2& position);

private:
    // The first touch of this finger in the engine's order, or nullptr.
    static const engine::Touch* FindTouch(const engine::Input& input, int fingerId);
};

// Measures how long one pointer has been held, for hold-to-confirm gestures:
// picks up the first pointer that goes down while it is being ticked and
// counts seconds until that pointer is lifted. Owned by whoever measures.
class PointerHoldTracker {
public:
    // The tracked pointer identifier, or none while idle.
    std::optional<int> pointer;

    // Seconds the tracked pointer has been held.
    float Elapsed() const { return elapsed_; }
    // Forgets the pointer and the time.
    void Reset();
    // Once per frame with the frame's duration; returns the held time after this frame.
    float Tick(const engine::Input& input, float deltaTime);

private:
    float elapsed_ = 0;
};

}  // namespace game
