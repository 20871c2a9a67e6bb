/*
 * Turns platform events into state that can be queried for one frame. BeginFrame clears what lasts
 * a single frame, Apply folds in each event, and EndEvents then advances the controller
 * directions, so the calls must come in that order. Held sets and positions carry over between
 * frames, while the down and up sets record changes within one, so a quick tap shows in both even
 * though the key is no longer held. D-pad buttons and the left stick meet in directions_, which
 * answers for the D-pad's down edges.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

void Input::BeginFrame(int64_t nowUs) {
    nowUs_ = nowUs;
    keysDown_.clear();
    downModifiers_.clear();
    keysUp_.clear();
    padDown_.clear();
    padUp_.clear();
    for (int i = 0; i < 3; ++i) mouseDown_[i] = mouseUp_[i] = false;
    // Finished touches stay listed for the rest of their last frame and go here. This must precede
    // the loop below, which would turn them into stationary touches.
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [](const Touch& t) {
                                      return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                  }),
                   touches_.end());
    for (Touch& t : touches_) t.phase = TouchPhase::Stationary;
}

int Input::KeyDownModifiers(KeyCode key) const {
    // The stored value belongs to the key's latest non-repeat press of this frame, as Apply
    // overwrites the entry.
    auto it = downModifiers_.find(key);
    return it == downModifiers_.end() ? modifiers_ : it->second;
}

void Input::Apply(const InputEvent& e) {
    auto touch = [this](int id) -> Touch* {
        for (Touch& t : touches_)
            if (t.fingerId == id) return &t;
        return nullptr;
    };
    switch (e.type) {
        case InputEventType::MouseMove:
        case InputEventType::MouseDown:
        case InputEventType::MouseUp:
        case InputEventType::TouchDown:
        case InputEventType::TouchMove:
        case InputEventType::TouchUp:
        case InputEventType::TouchCancel:
            ++pointerEvents_;
            lastDevice_ = InputDevice::Pointer;
            break;
        case InputEventType::KeyDown:
            // A repeat is not counted as a press, yet it still marks the keyboard as the last
            // device.
            if (!e.repeat) ++keyPresses_;
            lastDevice_ = InputDevice::Keyboard;
            break;
        case InputEventType::ControllerButtonDown:
            ++controllerPresses_;
            lastDevice_ = InputDevice::Controller;
            break;
        default:
            break;
    }
    switch (e.type) {
        case InputEventType::KeyDown:
            modifiers_ = e.modifiers;
            if (!e.repeat) {
                keysDown_.insert(e.key);
                downModifiers_[e.key] = e.modifiers;
            }
            // Runs for repeats too, so a key still pressed after ReleaseAll is held again once its
            // repeat arrives, without a new down edge.
            keysHeld_.insert(e.key);
            break;
        case InputEventType::KeyUp:
            modifiers_ = e.modifiers;
            keysHeld_.erase(e.key);
            keysUp_.insert(e.key);
            break;
        case InputEventType::MouseMove:
            mouse_ = e.position;
            mouseSeen_ = true;
            break;
        case InputEventType::MouseDown:
            mouse_ = e.position;
            mouseSeen_ = true;
            if (e.button >= 0 && e.button < 3) {
                mouseHeld_[e.button] = true;
                mouseDown_[e.button] = true;
            }
            break;
        case InputEventType::MouseUp:
            mouse_ = e.position;
            if (e.button >= 0 && e.button < 3) {
                mouseHeld_[e.button] = false;
                mouseUp_[e.button] = true;
            }
            break;
        case InputEventType::TouchDown:
            // A finger id that is still listed, such as one lifted and put down again within a
            // frame, reuses its entry, so an id appears at most once.
            if (Touch* t = touch(e.fingerId)) {
                t->phase = TouchPhase::Began;
                t->position = e.position;
            } else {
                touches_.push_back({e.fingerId, TouchPhase::Began, e.position});
            }
            break;
        case InputEventType::TouchMove:
            if (Touch* t = touch(e.fingerId)) {
                t->position = e.position;
                // Began outlasts a move in the same frame, otherwise a reader would miss that the
                // touch is new.
                if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            }
            break;
        case InputEventType::TouchUp:
        case InputEventType::TouchCancel:
            if (Touch* t = touch(e.fingerId)) {
                t->position = e.position;
                t->phase = e.type == InputEventType::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
            }
            break;
        case InputEventType::ControllerAdded:
            controllers_.insert(e.controller);
            break;
        case InputEventType::ControllerRemoved:
            // The device says nothing more: what it held is let go.
            controllers_.erase(e.controller);
            ReleaseController();
            break;
        case InputEventType::ControllerButtonDown:
            padDown_.insert(e.padButton);
            padHeld_.insert(e.padButton);
            directions_.SetPad(e.padButton, true);
            break;
        case InputEventType::ControllerButtonUp:
            padHeld_.erase(e.padButton);
            padUp_.insert(e.padButton);
            directions_.SetPad(e.padButton, false);
            break;
        case InputEventType::ControllerAxisMotion: {
            int i = static_cast<int>(e.axis);
            // Accepts indexes 1 to 6 of the seven slots; index 0 is refused here and GetAxis reads
            // it as 0.
            if (i <= 0 || i >= static_cast<int>(axes_.size())) break;
            axes_[i] = e.axisValue;
            if (e.axis != ControllerAxis::LeftX && e.axis != ControllerAxis::LeftY) break;
            // Taken before SetStick so that only the step from no direction held to some direction
            // held counts as a press; further motion of a held stick adds nothing.
            bool wasHeld = directions_.AnyHeld();
            directions_.SetStick(GetAxis(ControllerAxis::LeftX), GetAxis(ControllerAxis::LeftY));
            if (directions_.AnyHeld() && !wasHeld) {
                ++controllerPresses_;
                lastDevice_ = InputDevice::Controller;
            }
            break;
        }
        case InputEventType::FocusLost:
            ReleaseAll();
            break;
        default:
            break;
    }
}

void Input::EndEvents() { directions_.Advance(nowUs_); }

bool Input::GetButtonDown(ControllerButton button) const {
    switch (button) {
        case ControllerButton::DpadUp:
        case ControllerButton::DpadDown:
        case ControllerButton::DpadLeft:
        case ControllerButton::DpadRight: return directions_.Down(button);
        default: return padDown_.count(button) > 0;
    }
}

float Input::GetAxis(ControllerAxis axis) const {
    int i = static_cast<int>(axis);
    return i > 0 && i < static_cast<int>(axes_.size()) ? axes_[i] : 0.0f;
}

void Input::ReleaseController() {
    // Raises the up edges before the held set, the record of what was down, is emptied.
    for (ControllerButton b : padHeld_) padUp_.insert(b);
    padHeld_.clear();
    axes_ = {};
    directions_.Release();
}

void Input::ReleaseAll() {
    for (KeyCode k : keysHeld_) keysUp_.insert(k);
    keysHeld_.clear();
    for (int i = 0; i < 3; ++i) {
        if (mouseHeld_[i]) mouseUp_[i] = true;
        mouseHeld_[i] = false;
    }
    // The entries stay until the next BeginFrame so that this frame's readers see the
    // cancellation. After that, moves from those fingers find no entry and are ignored until a new
    // TouchDown.
    for (Touch& t : touches_) t.phase = TouchPhase::Canceled;
    ReleaseController();
}

}  // namespace engine
