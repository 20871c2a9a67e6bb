#pragma once
// Plays an AnimController on an AnimTarget: one current state at a time, bool
// parameters that switch states through the controller's transitions, and
// events that call operations registered by name when the state's time passes
// them. Runs on the game's scaled time or, for panels that move while the game
// is paused (time scale 0), on unscaled real time. Knows nothing of the scene
// tree; the owner calls Update once per frame.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/anim/AnimController.h"
#include "engine/anim/AnimTarget.h"

namespace engine {

class Animator {
public:
    using EventHandler = std::function<void()>;

    Animator() = default;
    // Plays controller on target (not owned; must outlive this or be reset with SetTarget).
    Animator(std::shared_ptr<const AnimController> controller, AnimTarget* target);

    // Switches to another controller: parameters take its start values and its
    // default state starts. nullptr leaves the animator idle.
    void SetController(std::shared_ptr<const AnimController> controller);
    const std::shared_ptr<const AnimController>& Controller() const { return controller_; }
    // Changes the object the tracks write to (nullptr: tracks write nowhere, events still fire).
    void SetTarget(AnimTarget* target) { target_ = target; }

    // Calls handler whenever an event named function fires (replaces an earlier one).
    void RegisterEvent(const std::string& function, EventHandler handler);
    // Forgets the handler for function; its events are then reported as unhandled.
    void UnregisterEvent(const std::string& function);

    // A disabled animator does not move, switch or fire. Enabling it again
    // restarts it in the default state at time 0; parameters keep their values.
    void SetEnabled(bool enabled);
    bool IsEnabled() const { return enabled_; }

    // Sets a bool parameter; the transitions look at it on the next Update.
    void SetBool(const std::string& parameter, bool value);
    // The parameter's value; false for a parameter never declared nor set.
    bool GetBool(const std::string& parameter) const;

    // Jumps to stateName at time 0 at once and shows its first frame; events at
    // time 0 fire on the next Update. False (and a warning) for a state the
    // controller lacks; false alone without a controller.
    bool Play(const std::string& stateName);

    // Advances by unscaledDt when the controller (or SetUnscaledTime) asks for
    // real time, else by scaledDt: first takes at most one transition whose
    // conditions hold, then moves the state's time, writes the tracks and fires
    // every event passed, each exactly once per pass, however large the step.
    void Update(float scaledDt, float unscaledDt);

    // Overrides the controller's choice of scaled or unscaled time.
    void SetUnscaledTime(bool unscaled) { unscaledOverride_ = unscaled ? 1 : 0; }
    bool UsesUnscaledTime() const;

    // False when there is nothing to play (no controller: its file is missing
    // or damaged). The owner then does at once what the motion's events would do.
    bool HasMotion() const { return state_ != nullptr; }

    // The current state's name ("" when idle).
    const std::string& CurrentState() const;
    // Seconds into the current state (within one cycle for looping states).
    float StateTime() const { return time_; }
    // True once a one-shot state has reached its end, or a looping one has completed a cycle.
    bool IsStateFinished() const { return finished_; }

private:
    void Enter(const AnimState* state);
    bool TakeTransition();
    void Advance(float dt);
    void Apply(float t);
    // Fires the events with time in (from, to], or [from, to] when includeFrom;
    // false when a handler switched state or disabled the animator.
    bool FireEvents(float from, float to, bool includeFrom);

    std::shared_ptr<const AnimController> controller_;
    AnimTarget* target_ = nullptr;
    const AnimState* state_ = nullptr;
    std::map<std::string, bool> parameters_;
    std::map<std::string, EventHandler> handlers_;
    std::set<std::string> warnedUnhandled_;
    float time_ = 0;
    bool fresh_ = true;     // the state has not advanced since it was entered
    bool finished_ = false;
    bool enabled_ = true;
    int unscaledOverride_ = -1;  // -1: follow the controller
    std::uint64_t generation_ = 0;  // bumped on every state entry or disable
};

}  // namespace engine
