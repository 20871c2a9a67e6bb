#pragma once
// One event from the platform, already in the engine's terms: screen pixels
// with the origin at the bottom left, touch fingers as small ids.
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace engine {

enum class InputEventType {
    KeyDown, KeyUp,
    MouseMove, MouseDown, MouseUp,
    TouchDown, TouchMove, TouchUp, TouchCancel,
    FocusLost, FocusGained, Paused, Resumed,
    WindowResized, Quit,
};

struct InputEvent {
    InputEventType type = InputEventType::MouseMove;
    KeyCode key = KeyCode::Unknown;  // key events
    int modifiers = 0;               // KeyModifier bits
    bool repeat = false;   // a held key's repeat
    int button = 0;        // 0 left, 1 right, 2 middle
    int fingerId = 0;      // touch events
    Vec2 position;         // screen pixels
};

}  // namespace engine
