/*
 * Plays one state of a controller at a time and writes its tracks to the target. Update first
 * takes at most one transition, then moves the clock, applies the tracks and fires the events
 * passed on the way. SetController, Play, enabling and transitions go through Enter, which
 * restarts the clock. Enter and disabling also raise generation_, by which FireEvents notices that
 * a handler has changed the state under it and stops.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

// A looping state jumps at most this many cycles in one Update; beyond that a
// frame hitch would only flood the handlers with repeats of the same events.
constexpr int kMaxCyclesPerUpdate = 64;

const std::string kNoState;

}  // namespace

Animator::Animator(std::shared_ptr<const AnimController> controller, AnimTarget* target) : target_(target) {
    SetController(std::move(controller));
}

// state_ points into the controller, so both are replaced together, with a null state when there
// is no controller. Parameters return to their start values; event handlers stay.
void Animator::SetController(std::shared_ptr<const AnimController> controller) {
    controller_ = std::move(controller);
    parameters_ = controller_ ? controller_->parameters : std::map<std::string, bool>{};
    Enter(controller_ ? controller_->FindState(controller_->defaultState) : nullptr);
}

void Animator::RegisterEvent(const std::string& function, EventHandler handler) {
    handlers_[function] = std::move(handler);
    warnedUnhandled_.erase(function);
}

void Animator::UnregisterEvent(const std::string& function) { handlers_.erase(function); }

// Enabling starts again at the default state but keeps the parameters; repeating the present value
// does not restart anything.
void Animator::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (enabled) {
        Enter(controller_ ? controller_->FindState(controller_->defaultState) : nullptr);
    } else {
        ++generation_;  // stops a running Update from firing further events
    }
}

void Animator::SetBool(const std::string& parameter, bool value) { parameters_[parameter] = value; }

bool Animator::GetBool(const std::string& parameter) const {
    auto it = parameters_.find(parameter);
    return it != parameters_.end() && it->second;
}

bool Animator::Play(const std::string& stateName) {
    // Without a controller there is nothing to play; its missing or damaged
    // file was reported once, when it was read.
    if (!controller_) return false;
    const AnimState* state = controller_ ? controller_->FindState(stateName) : nullptr;
    if (!state) {
        Log::Warning("[Anim] no state \"" + stateName + "\" in controller " +
                     (controller_ ? controller_->name : std::string("(none)")));
        return false;
    }
    Enter(state);
    return true;
}

bool Animator::UsesUnscaledTime() const {
    if (unscaledOverride_ >= 0) return unscaledOverride_ == 1;
    return controller_ && controller_->unscaledTime;
}

const std::string& Animator::CurrentState() const { return state_ ? state_->name : kNoState; }

// Shows the state's first values at once; events at time 0 wait for the next Advance, which fresh_
// tells to include them.
void Animator::Enter(const AnimState* state) {
    ++generation_;
    state_ = state;
    time_ = 0;
    fresh_ = true;
    finished_ = false;
    if (state_) Apply(0);
}

void Animator::Update(float scaledDt, float unscaledDt) {
    if (!enabled_ || !state_) return;
    float dt = UsesUnscaledTime() ? unscaledDt : scaledDt;
    if (!(dt > 0)) dt = 0;  // also catches NaN
    // Comes before the clock moves, so a bool set since the last frame acts in this one and the
    // new state gets the whole step.
    TakeTransition();
    if (!enabled_ || !state_) return;
    Advance(dt * state_->speed);
}

bool Animator::TakeTransition() {
    for (const AnimTransition& t : controller_->transitions) {
        // Leaving out `to` itself keeps a "*" transition from restarting its state on each Update
        // while its condition holds.
        bool fromHere = t.from == "*" ? t.to != state_->name : t.from == state_->name;
        if (!fromHere || (t.atEnd && !finished_)) continue;
        bool holds = true;
        for (const auto& [param, value] : t.when) {
            if (GetBool(param) != value) {
                holds = false;
                break;
            }
        }
        if (holds) {
            Enter(controller_->FindState(t.to));
            return true;
        }
    }
    return false;
}

void Animator::Advance(float dt) {
    const AnimState& state = *state_;
    bool includeStart = fresh_;
    fresh_ = false;
    float from = time_;

    if (!state.loop || state.duration <= 0) {
        float to = std::fmin(from + dt, state.duration);
        time_ = to;
        Apply(to);
        if (to >= state.duration) finished_ = true;
        // Comes last because a handler may enter another state, whose clock and finished_ would be
        // overwritten by the lines above.
        FireEvents(from, to, includeStart);
        return;
    }

    float to = from + dt;
    int cycles = 0;
    // With duration 1, from 0.8 and a step of 1.5, `to` is 2.3: events fire over (0.8, 1], then
    // [0, 1], and the code below ends at 0.3 with [0, 0.3].
    while (to >= state.duration && cycles < kMaxCyclesPerUpdate) {
        // Finish this cycle, then start the next from 0.
        time_ = state.duration;
        finished_ = true;
        if (!FireEvents(from, state.duration, includeStart)) return;
        to -= state.duration;
        from = 0;
        includeStart = true;
        ++cycles;
    }
    // With duration 0.5, a step of 40.2 from 0 plays 64 cycles, leaves 8.2 and lands at 0.2; the
    // 16 whole cycles dropped fire no events.
    if (to >= state.duration) to = std::fmod(to, state.duration);  // the rest of a dropped hitch
    time_ = to;
    Apply(to);
    FireEvents(from, to, includeStart);
}

// Properties without a track in this state keep the value they last had.
void Animator::Apply(float t) {
    if (!target_) return;
    for (const AnimTrack& track : state_->tracks) {
        target_->SetAnimatedProperty(track.path, track.property, track.Sample(t));
    }
}

bool Animator::FireEvents(float from, float to, bool includeFrom) {
    const AnimState* state = state_;
    std::uint64_t generation = generation_;
    for (const AnimEvent& event : state->events) {
        // The start is normally left out, so an event lying exactly where one step ends and the
        // next begins fires once, in the earlier step.
        bool inside = includeFrom ? (event.time >= from && event.time <= to)
                                  : (event.time > from && event.time <= to);
        if (!inside) continue;
        auto it = handlers_.find(event.function);
        if (it == handlers_.end() || !it->second) {
            if (warnedUnhandled_.insert(event.function).second) {
                Log::Warning("[Anim] event " + event.function + " of state " + state->name + " has no handler");
            }
            continue;
        }
        // Copy: the handler may replace itself while it runs.
        EventHandler handler = it->second;
        handler();
        if (generation != generation_ || !enabled_) return false;
    }
    return true;
}

}  // namespace engine
