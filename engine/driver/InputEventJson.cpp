/*
 * Converts input events to JSON objects and back. One table pairs event types with names for both
 * directions, and a few predicates sort the types into groups that decide which fields ToJson
 * writes and FromJson checks. FromJson treats its input as untrusted: it tests presence, kind and
 * range of a field before storing it, and stops at the first problem with a message. A change to a
 * group or field therefore has to be made in both directions, or recordings no longer read back.
 */
#include "engine/driver/InputEventJson.h"

#include <cmath>
#include <iterator>

namespace engine {
namespace {

struct TypeEntry {
    InputEventType type;
    const char* name;
};

// Both lookups scan this table from the top, so each type and each name should appear once. A type
// without an entry here cannot be read back.
constexpr TypeEntry kTypes[] = {
    {InputEventType::KeyDown, "keyDown"},         {InputEventType::KeyUp, "keyUp"},
    {InputEventType::MouseMove, "mouseMove"},     {InputEventType::MouseDown, "mouseDown"},
    {InputEventType::MouseUp, "mouseUp"},         {InputEventType::TouchDown, "touchDown"},
    {InputEventType::TouchMove, "touchMove"},     {InputEventType::TouchUp, "touchUp"},
    {InputEventType::TouchCancel, "touchCancel"}, {InputEventType::FocusLost, "focusLost"},
    {InputEventType::FocusGained, "focusGained"}, {InputEventType::Paused, "paused"},
    {InputEventType::Resumed, "resumed"},         {InputEventType::WindowResized, "windowResized"},
    {InputEventType::Quit, "quit"},
    {InputEventType::ControllerAdded, "controllerAdded"},
    {InputEventType::ControllerRemoved, "controllerRemoved"},
    {InputEventType::ControllerButtonDown, "buttonDown"},
    {InputEventType::ControllerButtonUp, "buttonUp"},
    {InputEventType::ControllerAxisMotion, "axis"},
};

// A type that belongs to none of these groups, such as focusLost or quit, is written and read as
// its "type" alone.
bool IsKey(InputEventType t) { return t == InputEventType::KeyDown || t == InputEventType::KeyUp; }
bool IsMouse(InputEventType t) {
    return t == InputEventType::MouseMove || t == InputEventType::MouseDown || t == InputEventType::MouseUp;
}
bool IsTouch(InputEventType t) {
    return t == InputEventType::TouchDown || t == InputEventType::TouchMove || t == InputEventType::TouchUp ||
           t == InputEventType::TouchCancel;
}

bool IsController(InputEventType t) {
    return t == InputEventType::ControllerAdded || t == InputEventType::ControllerRemoved ||
           t == InputEventType::ControllerButtonDown || t == InputEventType::ControllerButtonUp ||
           t == InputEventType::ControllerAxisMotion;
}
// A subset of IsController: a button event carries the controller's number as well as the button's
// name.
bool IsPadButton(InputEventType t) {
    return t == InputEventType::ControllerButtonDown || t == InputEventType::ControllerButtonUp;
}

// Finger identifiers and mouse buttons stay small; anything else is a damaged file.
constexpr int kMaxFinger = 1000;
// Matches the numbers in FromJson's message: 0 left, 1 right, 2 middle.
constexpr int kMaxButton = 2;
// Controller ids are SDL's instance ids, counted up from 0 by the plug-ins of a run.
constexpr int kMaxController = 1000000;
// Screen pixels beyond this are no screen (the largest window side the game takes is 16384).
constexpr double kMaxPixel = 1e6;

}  // namespace

// The result points into kTypes or at a literal, so it stays valid for the whole run and is never
// nullptr; ToJson can put it straight into a JSON string.
const char* InputEventJson::TypeName(InputEventType type) {
    for (const TypeEntry& e : kTypes)
        if (e.type == type) return e.name;
    return "";
}

// Compares the exact spelling, so "KeyDown" does not match "keyDown". On failure type keeps its
// value.
bool InputEventJson::TypeFromName(const std::string& name, InputEventType& type) {
    for (const TypeEntry& e : kTypes)
        if (name == e.name) {
            type = e.type;
            return true;
        }
    return false;
}

nlohmann::json InputEventJson::ToJson(const InputEvent& e) {
    nlohmann::json j = {{"type", TypeName(e.type)}};
    if (IsKey(e.type)) {
        j["key"] = KeyName(e.key);
        j["mods"] = e.modifiers;
        // Written only when true; FromJson leaves the default in place when the field is absent.
        if (e.repeat) j["repeat"] = true;
    }
    if (IsMouse(e.type) || IsTouch(e.type)) j["px"] = {e.position.x, e.position.y};
    // A move has no button of its own, so the field is left out, and FromJson does not ask for it
    // either.
    if (IsMouse(e.type) && e.type != InputEventType::MouseMove) j["button"] = e.button;
    if (IsTouch(e.type)) j["finger"] = e.fingerId;
    if (IsController(e.type)) j["controller"] = e.controller;
    // The "button" field has two forms: a number for the mouse, a name for a controller. The type
    // tells them apart, and no type is in both groups.
    if (IsPadButton(e.type)) j["button"] = ControllerButtonName(e.padButton);
    if (e.type == InputEventType::ControllerAxisMotion) {
        j["axis"] = ControllerAxisName(e.axis);
        j["value"] = e.axisValue;
    }
    return j;
}

// On failure e may be partly filled, since fields are stored as they pass, so callers should use
// it only when the result is true.
bool InputEventJson::FromJson(const nlohmann::json& j, InputEvent& e, std::string& error) {
    // Clears what a reused event still holds, so that optional fields left out of j get their
    // defaults instead of values from the event before.
    e = InputEvent{};
    // The order matters here and in the checks below: operator[] on a const object requires the
    // key to exist, so contains() has to come first.
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
        error = "an event is an object with a \"type\"";
        return false;
    }
    if (!TypeFromName(j["type"].get<std::string>(), e.type)) {
        error = "no event type \"" + j["type"].get<std::string>() + "\"";
        return false;
    }
    if (IsKey(e.type)) {
        if (!j.contains("key") || !j["key"].is_string()) {
            error = "a key event needs \"key\"";
            return false;
        }
        e.key = KeyFromName(j["key"].get<std::string>());
        // An unrecognised name ends up as Unknown, so Unknown itself cannot be read as a key.
        if (e.key == KeyCode::Unknown) {
            error = "no key named \"" + j["key"].get<std::string>() + "\"";
            return false;
        }
        if (j.contains("mods")) {
            // The upper bound is all three bits together: 5 (shift and alt) passes, 8 is refused.
            // An unsigned number too large for int64_t turns negative in the conversion and fails
            // the lower bound.
            if (!j["mods"].is_number_integer() || j["mods"].get<int64_t>() < 0 ||
                j["mods"].get<int64_t>() > (kModShift | kModCtrl | kModAlt)) {
                error = "\"mods\" must be modifier bits (1 shift, 2 ctrl, 4 alt)";
                return false;
            }
            e.modifiers = j["mods"].get<int>();
        }
        if (j.contains("repeat")) {
            if (!j["repeat"].is_boolean()) {
                error = "\"repeat\" must be true or false";
                return false;
            }
            e.repeat = j["repeat"].get<bool>();
        }
    }
    if (IsMouse(e.type) || IsTouch(e.type)) {
        const nlohmann::json* px = j.contains("px") ? &j["px"] : nullptr;
        // Size and kind are tested before the values are read, as get<double>() throws on a value
        // of the wrong kind. The finite test is needed beside the range test because a NaN
        // compares false with kMaxPixel and would pass. Negative positions are accepted, down to
        // -kMaxPixel.
        if (!px || !px->is_array() || px->size() != 2 || !(*px)[0].is_number() || !(*px)[1].is_number() ||
            !std::isfinite((*px)[0].get<double>()) || !std::isfinite((*px)[1].get<double>()) ||
            std::fabs((*px)[0].get<double>()) > kMaxPixel || std::fabs((*px)[1].get<double>()) > kMaxPixel) {
            error = "a pointer event needs \"px\": [x, y] in screen pixels";
            return false;
        }
        e.position = Vec2((*px)[0].get<float>(), (*px)[1].get<float>());
    }
    if (IsMouse(e.type) && e.type != InputEventType::MouseMove) {
        // Checked as int64_t before the narrowing to int below; otherwise 4294967296 could wrap to
        // 0 and pass for the left button.
        if (!j.contains("button") || !j["button"].is_number_integer() || j["button"].get<int64_t>() < 0 ||
            j["button"].get<int64_t>() > kMaxButton) {
            error = "a mouse button event needs \"button\" (0 left, 1 right, 2 middle)";
            return false;
        }
        e.button = j["button"].get<int>();
    }
    if (IsTouch(e.type)) {
        if (!j.contains("finger") || !j["finger"].is_number_integer() || j["finger"].get<int64_t>() < 0 ||
            j["finger"].get<int64_t>() > kMaxFinger) {
            error = "a touch event needs \"finger\" (0 to " + std::to_string(kMaxFinger) + ")";
            return false;
        }
        e.fingerId = j["finger"].get<int>();
    }
    // Optional on reading, although ToJson writes it for every controller event: without it the
    // event keeps the default controller, but a value that is present must be valid.
    if (IsController(e.type) && j.contains("controller")) {
        if (!j["controller"].is_number_integer() || j["controller"].get<int64_t>() < 0 ||
            j["controller"].get<int64_t>() > kMaxController) {
            error = "\"controller\" must be a device number (0 to " + std::to_string(kMaxController) + ")";
            return false;
        }
        e.controller = j["controller"].get<int>();
    }
    if (IsPadButton(e.type)) {
        // The assignment inside the condition runs only once "button" is known to be a string; an
        // unknown name leaves Unknown in e.padButton and takes the error path.
        if (!j.contains("button") || !j["button"].is_string() ||
            (e.padButton = ControllerButtonFromName(j["button"].get<std::string>())) == ControllerButton::Unknown) {
            error = "a controller button event needs \"button\": a button name such as \"a\" or \"dpup\"";
            return false;
        }
    }
    if (e.type == InputEventType::ControllerAxisMotion) {
        if (!j.contains("axis") || !j["axis"].is_string() ||
            (e.axis = ControllerAxisFromName(j["axis"].get<std::string>())) == ControllerAxis::Unknown) {
            error = "an axis event needs \"axis\": an axis name such as \"leftx\"";
            return false;
        }
        // Both ends are included, so -1 and 1 pass and 1.01 is refused. Whole numbers are accepted
        // too, since is_number() covers integers.
        if (!j.contains("value") || !j["value"].is_number() || !std::isfinite(j["value"].get<double>()) ||
            std::fabs(j["value"].get<double>()) > 1) {
            error = "an axis event needs \"value\" from -1 to 1";
            return false;
        }
        e.axisValue = j["value"].get<float>();
    }
    return true;
}

}  // namespace engine
