#pragma once
// The four directions of a game controller, from its D-pad and its left
// stick: a direction goes down when its D-pad button is pressed or the stick
// is pushed past the dead zone that way, and again at a steady rate while it
// is held, as a held key repeats. Pure: the caller gives the time.
#include <array>
#include <cstdint>

#include "engine/input/ControllerCode.h"

namespace engine {

class DirectionRepeat {
public:
    // A stick counts once pushed past half its travel, and lets go below a
    // third of it: a stick resting near the edge does not chatter.
    static constexpr float kPressAt = 0.5f;
    static constexpr float kReleaseBelow = 0.35f;
    // The first repeat after 0.4 s, then about seven steps a second: slow
    // enough to stop on the cell meant on a board of nine columns.
    static constexpr int64_t kFirstRepeatUs = 400000;
    static constexpr int64_t kRepeatUs = 150000;

    // The stick's position, x right and y up, each -1 to 1.
    void SetStick(float x, float y);
    // A D-pad button (DpadUp..DpadRight) pressed or released.
    void SetPad(ControllerButton direction, bool held);
    // Call once a frame after its events: which directions go down at nowUs.
    // A press released within the same frame still counts once.
    void Advance(int64_t nowUs);
    // True when direction (DpadUp..DpadRight) went down at the last Advance.
    bool Down(ControllerButton direction) const;
    // True while a direction is held (its repeats need frames to come).
    bool AnyHeld() const;
    // Forgets every held direction (focus loss, the controller unplugged).
    void Release();

private:
    static int Index(ControllerButton direction);
    bool Held(int index) const;

    std::array<bool, 4> pad_{};
    std::array<bool, 4> tapped_{};  // pressed since the last Advance
    int stick_ = -1;                // the stick's direction, or -1 inside the dead zone
    std::array<bool, 4> wasHeld_{};
    std::array<int64_t, 4> nextRepeatUs_{};
    std::array<bool, 4> down_{};
};

}  // namespace engine
