#pragma once
// Platform input events as the JSON a recording holds and a "frame" step of a
// headless script replays: {"type": "mouseDown", "px": [x, y], "button": 0},
// {"type": "keyDown", "key": "Space", "mods": 0, "repeat": false},
// {"type": "touchMove", "finger": 1, "px": [x, y]}, {"type": "focusLost"}.
// "px" is in the run's screen pixels, origin bottom left, written exactly.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/InputEvent.h"

namespace engine {

class InputEventJson {
public:
    InputEventJson() = delete;

    // The event as JSON; only the fields its type uses.
    static nlohmann::json ToJson(const InputEvent& event);
    // Reads an event written by ToJson (or by hand); false with error set when it is not one.
    static bool FromJson(const nlohmann::json& j, InputEvent& event, std::string& error);
    // The name of a type ("mouseDown"), and the type of a name; false for an unknown name.
    static const char* TypeName(InputEventType type);
    static bool TypeFromName(const std::string& name, InputEventType& type);
};

}  // namespace engine
