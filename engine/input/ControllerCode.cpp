/*
 * Translates controller buttons and axes to and from their script names through two fixed tables.
 * Each table serves both directions, so a name that is read and written back comes out the same,
 * in lowercase. Input that matches no row yields Unknown or an empty string, and no lookup throws.
 */
#include "engine/input/ControllerCode.h"

#include <cctype>

namespace engine {
namespace {

struct NamedButton {
    ControllerButton button;
    const char* name;
};

// Rows are found by search, so their order is free. Names must be lowercase, because the lookup
// lowers its input before comparing. Unknown has no row, which is why its name comes out empty.
constexpr NamedButton kButtons[] = {
    {ControllerButton::A, "a"},
    {ControllerButton::B, "b"},
    {ControllerButton::X, "x"},
    {ControllerButton::Y, "y"},
    {ControllerButton::Back, "back"},
    {ControllerButton::Guide, "guide"},
    {ControllerButton::Start, "start"},
    {ControllerButton::LeftStick, "leftstick"},
    {ControllerButton::RightStick, "rightstick"},
    {ControllerButton::LeftShoulder, "leftshoulder"},
    {ControllerButton::RightShoulder, "rightshoulder"},
    {ControllerButton::DpadUp, "dpup"},
    {ControllerButton::DpadDown, "dpdown"},
    {ControllerButton::DpadLeft, "dpleft"},
    {ControllerButton::DpadRight, "dpright"},
};

struct NamedAxis {
    ControllerAxis axis;
    const char* name;
};

constexpr NamedAxis kAxes[] = {
    {ControllerAxis::LeftX, "leftx"},
    {ControllerAxis::LeftY, "lefty"},
    {ControllerAxis::RightX, "rightx"},
    {ControllerAxis::RightY, "righty"},
    {ControllerAxis::LeftTrigger, "lefttrigger"},
    {ControllerAxis::RightTrigger, "righttrigger"},
};

std::string Lower(const std::string& s) {
    std::string out = s;
    // The cast matters: std::tolower is undefined for negative values, which a plain char above
    // 127 may have.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

ControllerButton ControllerButtonFromName(const std::string& name) {
    // "DpUp" becomes "dpup" and finds DpadUp; spaces are not trimmed.
    const std::string lower = Lower(name);
    for (const NamedButton& b : kButtons)
        if (lower == b.name) return b.button;
    return ControllerButton::Unknown;
}

std::string ControllerButtonName(ControllerButton button) {
    for (const NamedButton& b : kButtons)
        if (b.button == button) return b.name;
    return {};
}

ControllerAxis ControllerAxisFromName(const std::string& name) {
    const std::string lower = Lower(name);
    for (const NamedAxis& a : kAxes)
        if (lower == a.name) return a.axis;
    return ControllerAxis::Unknown;
}

std::string ControllerAxisName(ControllerAxis axis) {
    for (const NamedAxis& a : kAxes)
        if (a.axis == axis) return a.name;
    // Reached for Unknown, or for an axis added to the enum without a row in kAxes.
    return {};
}

}  // namespace engine
