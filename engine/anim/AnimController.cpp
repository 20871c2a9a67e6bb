/*
 * Builds an AnimController from JSON text, or yields nullptr with a one-line reason. Load fetches
 * the text from the resources and hands it to Parse, which walks it top down: parameters, states
 * with their tracks and events, the default state, then transitions. The helpers report a fault by
 * throwing with a label of where they are, and Parse turns every standard exception into the error
 * string. States are read before whatever refers to them by name, so those names can be checked at
 * once. The result is handed out as pointer to const, finished or not at all.
 */
#include "engine/anim/AnimController.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/OutsideJson.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

using nlohmann::json;

// A malformed controller file; the message names the offending piece.
struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Integers pass as well as fractions; strings, bools and null throw.
float Number(const json& value, const std::string& what) {
    if (!value.is_number()) throw FormatError(what + " must be a number");
    return value.get<float>();
}

// Matching is exact and case-sensitive, and an unknown name throws instead of falling back to
// linear.
AnimEase EaseFromName(const std::string& name, const std::string& what) {
    if (name == "linear") return AnimEase::Linear;
    if (name == "easeOut") return AnimEase::EaseOut;
    if (name == "easeIn") return AnimEase::EaseIn;
    if (name == "step") return AnimEase::Step;
    throw FormatError(what + ": unknown ease \"" + name + "\"");
}

// Null gives an empty map, which is why callers pass json() as the default for an absent key.
// Values must be real bools: 0 or 1 is refused.
std::map<std::string, bool> BoolMap(const json& value, const std::string& what) {
    std::map<std::string, bool> out;
    if (value.is_null()) return out;
    if (!value.is_object()) throw FormatError(what + " must be an object of bools");
    for (const auto& [key, v] : value.items()) {
        if (!v.is_boolean()) throw FormatError(what + "." + key + " must be true or false");
        out[key] = v.get<bool>();
    }
    return out;
}

// Guarantees what AnimTrack promises to its readers: at least one key, in time order.
AnimTrack ParseTrack(const json& j, const std::string& what) {
    if (!j.is_object()) throw FormatError(what + " must be an object");
    AnimTrack track;
    // A path that is present but not a string makes the library throw its own type error, which
    // Parse catches too.
    track.path = j.value("path", "");
    // The contains test has to come first, because operator[] on a const object must not be asked
    // for a missing key.
    if (!j.contains("property") || !j["property"].is_string()) throw FormatError(what + " needs a property");
    track.property = j["property"].get<std::string>();
    // value returns a copy; binding it to a const reference keeps that copy alive to the end of
    // the function.
    const json& keys = j.value("keys", json::array());
    if (!keys.is_array() || keys.empty()) throw FormatError(what + " needs at least one key");
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const json& k = keys[i];
        std::string kw = what + " key " + std::to_string(i);
        if (!k.is_array() || k.size() < 2 || k.size() > 3) throw FormatError(kw + " must be [time, value] or [time, value, ease]");
        AnimKey key;
        key.time = Number(k[0], kw + " time");
        key.value = Number(k[1], kw + " value");
        if (k.size() == 3) {
            if (!k[2].is_string()) throw FormatError(kw + " ease must be a name");
            key.ease = EaseFromName(k[2].get<std::string>(), kw);
        }
        // Only a step backwards is refused. Times 0, 0.5, 0.5 pass, so two keys may share a time,
        // while 0, 0.5, 0.4 throws at key 2.
        if (!track.keys.empty() && key.time < track.keys.back().time) throw FormatError(kw + " is earlier than the key before it");
        track.keys.push_back(key);
    }
    return track;
}

// The label starts with the index and changes to the name once that is known. Deeper helpers
// append to it, giving messages such as: state "open" track 0 key 1 time must be a number.
AnimState ParseState(const json& j, std::size_t index) {
    std::string what = "state " + std::to_string(index);
    if (!j.is_object()) throw FormatError(what + " must be an object");
    AnimState state;
    if (!j.contains("name") || !j["name"].is_string()) throw FormatError(what + " needs a name");
    state.name = j["name"].get<std::string>();
    what = "state \"" + state.name + "\"";
    // The default is a json value, so a present duration of the wrong type comes back unconverted
    // and Number can name it in the message. An explicit null counts as present and is refused.
    state.duration = Number(j.value("duration", json(0)), what + " duration");
    if (state.duration < 0) throw FormatError(what + " duration must not be negative");
    state.loop = j.value("loop", false);
    state.speed = Number(j.value("speed", json(1)), what + " speed");
    // Zero is accepted; only negative rates are refused.
    if (state.speed < 0) throw FormatError(what + " speed must not be negative");
    const json& tracks = j.value("tracks", json::array());
    if (!tracks.is_array()) throw FormatError(what + " tracks must be a list");
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        state.tracks.push_back(ParseTrack(tracks[i], what + " track " + std::to_string(i)));
    }
    const json& events = j.value("events", json::array());
    if (!events.is_array()) throw FormatError(what + " events must be a list");
    for (const json& e : events) {
        if (!e.is_object() || !e.contains("function") || !e["function"].is_string()) {
            throw FormatError(what + " has an event without a function name");
        }
        AnimEvent event;
        event.time = Number(e.value("time", json(0)), what + " event time");
        // Both ends are allowed: with duration 0.5 an event at 0 or 0.5 passes and one at 0.6
        // throws. In a state of duration 0 only time 0 fits.
        if (event.time < 0 || event.time > state.duration) {
            throw FormatError(what + " event " + e["function"].get<std::string>() + " lies outside the state");
        }
        event.function = e["function"].get<std::string>();
        state.events.push_back(event);
    }
    // Events, unlike keys, may be listed in any order. The stable sort keeps events with equal
    // times in file order.
    std::stable_sort(state.events.begin(), state.events.end(),
                     [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
    return state;
}

}  // namespace

// The pointer leads into the states vector, so it holds only while the controller lives and states
// is not changed.
const AnimState* AnimController::FindState(const std::string& stateName) const {
    for (const AnimState& state : states) {
        if (state.name == stateName) return &state;
    }
    return nullptr;
}

std::shared_ptr<const AnimController> AnimController::Parse(const std::string& text, const std::string& name,
                                                            std::string* error) {
    try {
        // Measured on the raw text, so input nested too deeply is refused before json::parse
        // builds a tree from it.
        if (JsonNestingDepth(text, kOutsideJsonMaxDepth) > kOutsideJsonMaxDepth) throw FormatError(TooDeepMessage());
        json root = json::parse(text);
        if (!root.is_object()) throw FormatError("the file must hold an object");
        auto controller = std::make_shared<AnimController>();
        controller->name = name;
        controller->unscaledTime = root.value("unscaledTime", false);
        controller->parameters = BoolMap(root.value("parameters", json()), "parameters");
        const json& states = root.value("states", json::array());
        if (!states.is_array() || states.empty()) throw FormatError("needs at least one state");
        for (std::size_t i = 0; i < states.size(); ++i) {
            AnimState state = ParseState(states[i], i);
            // Checked before the state is added, otherwise it would find itself. Unique names let
            // FindState stop at the first match.
            if (controller->FindState(state.name)) throw FormatError("state \"" + state.name + "\" is defined twice");
            controller->states.push_back(std::move(state));
        }
        // The front state exists because an empty list was refused above. A name given in the file
        // must match a state.
        controller->defaultState = root.value("defaultState", controller->states.front().name);
        if (!controller->FindState(controller->defaultState)) {
            throw FormatError("default state \"" + controller->defaultState + "\" does not exist");
        }
        const json& transitions = root.value("transitions", json::array());
        if (!transitions.is_array()) throw FormatError("transitions must be a list");
        // By now all states are known, so a transition may join any two of them whatever their
        // order in the file.
        for (const json& t : transitions) {
            if (!t.is_object()) throw FormatError("a transition must be an object");
            AnimTransition transition;
            transition.from = t.value("from", "*");
            transition.to = t.value("to", "");
            if (transition.from != "*" && !controller->FindState(transition.from)) {
                throw FormatError("transition from unknown state \"" + transition.from + "\"");
            }
            if (!controller->FindState(transition.to)) {
                throw FormatError("transition to unknown state \"" + transition.to + "\"");
            }
            // Without a "when" the map is empty and the transition carries no parameter condition.
            transition.when = BoolMap(t.value("when", json()), "transition when");
            transition.atEnd = t.value("atEnd", false);
            for (const auto& [param, value] : transition.when) {
                // A condition on an undeclared parameter is a typo more often than not.
                if (!controller->parameters.count(param)) throw FormatError("transition uses undeclared parameter \"" + param + "\"");
            }
            controller->transitions.push_back(std::move(transition));
        }
        return controller;
    } catch (const std::exception& e) {
        // FormatError and the JSON library's own parse and type errors alike.
        if (error) *error = e.what();
        // The half-built controller is released as the exception leaves the try block, so callers
        // never see a partial one.
        return nullptr;
    }
}

// The name serves both as the path below Anim/ and as the controller's own name. Each failure logs
// one error, with Parse's reason when the text was found but refused.
std::shared_ptr<const AnimController> AnimController::Load(const Resources& resources, const std::string& name) {
    std::optional<std::string> text = resources.ReadText("Anim/" + name);
    if (!text) {
        Log::Error("[Anim] controller Anim/" + name + " not found");
        return nullptr;
    }
    std::string error;
    auto controller = Parse(*text, name, &error);
    if (!controller) Log::Error("[Anim] controller Anim/" + name + " is malformed: " + error);
    return controller;
}

}  // namespace engine
