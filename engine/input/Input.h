#pragma once
// The raw input state of the current frame: keys that went down, mouse
// buttons and position, and touches with their phase. Filled from platform
// events at the start of every frame.
#include <set>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/InputEvent.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;  // screen pixels, origin bottom left
};

class Input {
public:
    // Forgets the previous frame's edges (went down / went up, ended touches).
    void BeginFrame();
    // Folds one platform event into the state.
    void Apply(const InputEvent& event);

    bool GetKeyDown(KeyCode key) const { return keysDown_.count(key) > 0; }
    bool GetKey(KeyCode key) const { return keysHeld_.count(key) > 0; }
    bool GetKeyUp(KeyCode key) const { return keysUp_.count(key) > 0; }
    // The modifier keys (shift, alt, ...) held at the last key event.
    int KeyModifiers() const { return modifiers_; }
    // button 0 left, 1 right, 2 middle
    bool GetMouseButton(int button) const { return button >= 0 && button < 3 && mouseHeld_[button]; }
    bool GetMouseButtonDown(int button) const { return button >= 0 && button < 3 && mouseDown_[button]; }
    bool GetMouseButtonUp(int button) const { return button >= 0 && button < 3 && mouseUp_[button]; }
    Vec2 MousePosition() const { return mouse_; }
    bool MousePresent() const { return mouseSeen_; }
    int TouchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_.at(index); }
    const std::vector<Touch>& Touches() const { return touches_; }
    // Forgets every held key, button and touch (focus loss).
    void ReleaseAll();
    // Since the start: key presses taken (repeats not counted), and mouse and
    // touch events of any kind (a move, a press, a release, a touch's phase).
    long KeyPressCount() const { return keyPresses_; }
    long PointerEventCount() const { return pointerEvents_; }

private:
    std::set<KeyCode> keysDown_, keysHeld_, keysUp_;
    bool mouseHeld_[3] = {false, false, false};
    bool mouseDown_[3] = {false, false, false};
    bool mouseUp_[3] = {false, false, false};
    bool mouseSeen_ = false;
    int modifiers_ = 0;
    Vec2 mouse_;
    std::vector<Touch> touches_;
    long keyPresses_ = 0;
    long pointerEvents_ = 0;
};

}  // namespace engine
