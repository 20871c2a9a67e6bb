#include "engine/input/DirectionRepeat.h"

#include <cmath>

namespace engine {
namespace {

// Index order: up, down, left, right (the order of the D-pad's buttons).
constexpr int kUp = 0, kDown = 1, kLeft = 2, kRight = 3;

}  // namespace

int DirectionRepeat::Index(ControllerButton direction) {
    switch (direction) {
        case ControllerButton::DpadUp: return kUp;
        case ControllerButton::DpadDown: return kDown;
        case ControllerButton::DpadLeft: return kLeft;
        case ControllerButton::DpadRight: return kRight;
        default: return -1;
    }
}

void DirectionRepeat::SetStick(float x, float y) {
    // The stronger axis decides, so that a diagonal push is one direction.
    bool horizontal = std::fabs(x) >= std::fabs(y);
    float along = horizontal ? x : y;
    int direction = horizontal ? (along < 0 ? kLeft : kRight) : (along < 0 ? kDown : kUp);
    float needed = direction == stick_ ? kReleaseBelow : kPressAt;
    stick_ = std::fabs(along) >= needed ? direction : -1;
}

void DirectionRepeat::SetPad(ControllerButton direction, bool held) {
    int i = Index(direction);
    if (i < 0) return;
    if (held && !pad_[i]) tapped_[i] = true;
    pad_[i] = held;
}

bool DirectionRepeat::Held(int i) const { return pad_[i] || stick_ == i; }

void DirectionRepeat::Advance(int64_t nowUs) {
    for (int i = 0; i < 4; ++i) {
        bool held = Held(i);
        down_[i] = false;
        if ((held && !wasHeld_[i]) || (tapped_[i] && !held)) {
            down_[i] = true;
            nextRepeatUs_[i] = nowUs + kFirstRepeatUs;
        } else if (held && nowUs >= nextRepeatUs_[i]) {
            down_[i] = true;
            nextRepeatUs_[i] += kRepeatUs;
            // A long stall (a slow frame) repeats once, not in a burst.
            if (nextRepeatUs_[i] <= nowUs) nextRepeatUs_[i] = nowUs + kRepeatUs;
        } else if (tapped_[i] && held) {
            // Released and pressed again within one frame.
            down_[i] = true;
            nextRepeatUs_[i] = nowUs + kFirstRepeatUs;
        }
        wasHeld_[i] = held;
        tapped_[i] = false;
    }
}

bool DirectionRepeat::Down(ControllerButton direction) const {
    int i = Index(direction);
    return i >= 0 && down_[i];
}

bool DirectionRepeat::AnyHeld() const {
    for (int i = 0; i < 4; ++i)
        if (Held(i)) return true;
    return false;
}

void DirectionRepeat::Release() {
    pad_ = {};
    tapped_ = {};
    stick_ = -1;
    wasHeld_ = {};
}

}  // namespace engine
