#include "game/input/PointerInput.h"

namespace game {

const engine::Touch* PointerInput::FindTouch(const engine::Input& input, int fingerId) {
    for (const engine::Touch& t : input.Touches())
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

bool PointerInput::WasCanceled(const engine::Input& input, int pointerId) {
    // A mouse button is never taken away by the system.
    if (pointerId < 0) return false;
    const engine::Touch* t = FindTouch(input, pointerId);
    return t && t->phase == engine::TouchPhase::Canceled;
}

bool PointerInput::TryGetHeldPosition(const engine::Input& input, int pointerId, engine::Vec2& position) {
    position = input.MousePosition();
    if (pointerId == kMousePointer) return input.GetMouseButton(0);
    // Other mouse buttons (below -1) are never on the screen as fingers.
    if (pointerId < 0) return false;
    const engine::Touch* t = FindTouch(input, pointerId);
    if (!t) return false;
    position = t->position;
    return t->phase != engine::TouchPhase::Ended && t->phase != engine::TouchPhase::Canceled;
}

void PointerHoldTracker::Reset() {
    pointer.reset();
    elapsed_ = 0;
}

float PointerHoldTracker::Tick(const engine::Input& input, float deltaTime) {
    if (pointer) {
        engine::Vec2 ignored;
        if (PointerInput::TryGetHeldPosition(input, *pointer, ignored)) {
            elapsed_ += deltaTime;
            return elapsed_;
        }
        Reset();
        return 0;
    }
    // Pick up a touch that begins now; a finger already down does not count.
    for (const engine::Touch& t : input.Touches()) {
        if (t.phase == engine::TouchPhase::Began) {
            pointer = t.fingerId;
            return 0;
        }
    }
    if (input.TouchCount() == 0 && input.GetMouseButtonDown(0)) pointer = PointerInput::kMousePointer;
    // The frame in which a pointer is picked up adds no time.
    return 0;
}

}  // namespace game
