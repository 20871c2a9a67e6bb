#pragma once
// The engine's own game-controller buttons and axes: what a controller event
// carries once the platform has translated it (the SDL platform maps its
// GameController codes), and the names a headless script uses for them, the
// same as SDL's mapping strings ("a", "start", "leftshoulder", "dpup",
// "leftx"; case does not matter).
#include <string>

namespace engine {

enum class ControllerButton {
    Unknown,
    A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight,
};

// Stick axes run from -1 to 1 with up and right positive (as the screen's y
// points up); triggers from 0 (released) to 1.
enum class ControllerAxis { Unknown, LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };

// The button a script names, or ControllerButton::Unknown.
ControllerButton ControllerButtonFromName(const std::string& name);
// The button's name as scripts write it ("" for Unknown).
std::string ControllerButtonName(ControllerButton button);
// The axis a script names, or ControllerAxis::Unknown.
ControllerAxis ControllerAxisFromName(const std::string& name);
// The axis's name as scripts write it ("" for Unknown).
std::string ControllerAxisName(ControllerAxis axis);

}  // namespace engine
