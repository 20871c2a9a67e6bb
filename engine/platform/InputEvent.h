#pragma once
// One event from the platform, already in the engine's terms: screen pixels
// with the origin at the bottom left, touch fingers as small ids, game
// controllers by the platform's id for the device.
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/input/ControllerCode.h"
#include "engine/input/KeyCode.h"

namespace engine {

enum class InputEventType {
    KeyDown, KeyUp,
    MouseMove, MouseDown, MouseUp,
    TouchDown, TouchMove, TouchUp, TouchCancel,
    FocusLost, FocusGained, Paused, Resumed,
    WindowResized, Quit,
    ControllerAdded, ControllerRemoved, ControllerButtonDown, ControllerButtonUp, ControllerAxisMotion,
};

struct InputEvent {
    InputEventType type = InputEventType::MouseMove;
    KeyCode key = KeyCode::Unknown;  // key events
    int modifiers = 0;               // KeyModifier bits
    bool repeat = false;   // a held key's repeat
    int button = 0;        // 0 left, 1 right, 2 middle
    int fingerId = 0;      // touch events
    Vec2 position;         // screen pixels
    int controller = 0;    // controller events: which device
    ControllerButton padButton = ControllerButton::Unknown;  // controller button events
    ControllerAxis axis = ControllerAxis::Unknown;           // axis motion
    float axisValue = 0;   // axis motion: -1 to 1 (see ControllerAxis)
};

}  // namespace engine
