#pragma once
// The shared description of an animation controller: its states, its bool
// parameters with their start values, and the transitions between states.
// Read once from JSON (assets/Anim/<name>.json) by the engine's AnimLibrary
// and shared by every Animator that plays it. Format:
//   { "defaultState": "open", "unscaledTime": false,
//     "parameters": { "appear": true },
//     "states": [ { "name": "open", "duration": 0.5, "loop": false, "speed": 1,
//                   "tracks": [ { "path": "Panel", "property": "alpha",
//                                 "keys": [[0, 0], [0.5, 1, "easeOut"]] } ],
//                   "events": [ { "time": 0.5, "function": "StopAppear" } ] } ],
//     "transitions": [ { "from": "open", "to": "close", "when": { "appear": false },
//                        "atEnd": false } ] }
// A key is [time, value] or [time, value, ease] with ease "linear", "easeOut",
// "easeIn" or "step" (how the track moves into that key). "from": "*" is any
// state. "atEnd": true waits until the from-state has played to its end.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimState.h"

namespace engine {

class Resources;

struct AnimTransition {
    std::string from;  // a state name, or "*" for any state but `to` itself
    std::string to;
    std::map<std::string, bool> when;  // every parameter must hold its value
    bool atEnd = false;                // only once the from-state has finished
};

class AnimController {
public:
    std::string name;
    std::string defaultState;  // where an Animator starts; first state if unset
    bool unscaledTime = false;  // runs on real time, also while the time scale is 0
    std::map<std::string, bool> parameters;  // start values of the bool parameters
    std::vector<AnimState> states;
    std::vector<AnimTransition> transitions;

    // The state called name, or nullptr.
    const AnimState* FindState(const std::string& stateName) const;

    // Parses the JSON format above. On a fault returns nullptr and puts a
    // one-line reason into *error (when given); never throws.
    static std::shared_ptr<const AnimController> Parse(const std::string& text, const std::string& name,
                                                       std::string* error = nullptr);
    // Reads the resource "Anim/<name>"; logs "[Anim] ..." and returns nullptr
    // when it is missing or malformed.
    static std::shared_ptr<const AnimController> Load(const Resources& resources, const std::string& name);
};

}  // namespace engine
