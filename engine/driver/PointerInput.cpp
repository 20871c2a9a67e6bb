/*
 * Turns a pointer number and a phase into one input event and queues it on the headless platform.
 * Press goes through Send and Send through Event, so the choice between mouse and finger events is
 * made in one place.
 */
#include "engine/driver/PointerInput.h"

#include "engine/platform/null/HeadlessPlatform.h"

namespace engine {

InputEvent PointerInput::Event(PointerPhase phase, int pointer, Vec2 at) {
    InputEvent e;
    e.position = at;
    // Every negative number counts as the mouse, not kMouse alone; 0 is already a finger.
    if (pointer < 0) {
        e.button = 0;
        e.type = phase == PointerPhase::Down ? InputEventType::MouseDown
                 : phase == PointerPhase::Up ? InputEventType::MouseUp
                                             : InputEventType::MouseMove;
    } else {
        e.fingerId = pointer;
        e.type = phase == PointerPhase::Down ? InputEventType::TouchDown
                 : phase == PointerPhase::Up ? InputEventType::TouchUp
                                             : InputEventType::TouchMove;
    }
    return e;
}

void PointerInput::Send(HeadlessPlatform& platform, PointerPhase phase, int pointer, Vec2 at) {
    platform.Inject(Event(phase, pointer, at));
}

void PointerInput::Press(HeadlessPlatform& platform, Vec2 at, int pointer) {
    if (pointer < 0) Send(platform, PointerPhase::Move, pointer, at);
    Send(platform, PointerPhase::Down, pointer, at);
}

}  // namespace engine
