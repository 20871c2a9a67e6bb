#pragma once
// The raw input state of the current frame: keys that went down, mouse
// buttons and position, touches with their phase, and game controllers'
// buttons and axes. Filled from platform events at the start of every frame.
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/DirectionRepeat.h"
#include "engine/platform/InputEvent.h"

namespace engine {

// What the player used last: hints name the keys or the controller's buttons.
enum class InputDevice { None, Keyboard, Pointer, Controller };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;  // screen pixels, origin bottom left
};

class Input {
public:
    // Forgets the previous frame's edges (went down / went up, ended touches);
    // nowUs (the platform's clock) times the controller's held directions.
    void BeginFrame(int64_t nowUs = 0);
    // Folds one platform event into the state.
    void Apply(const InputEvent& event);
    // After the frame's events: the controller's directions that go down now.
    void EndEvents();

    bool GetKeyDown(KeyCode key) const { return keysDown_.count(key) > 0; }
    // True when any key went down this frame.
    bool AnyKeyDown() const { return !keysDown_.empty(); }
    bool GetKey(KeyCode key) const { return keysHeld_.count(key) > 0; }
    bool GetKeyUp(KeyCode key) const { return keysUp_.count(key) > 0; }
    // The modifier keys (shift, alt, ...) held at the last key event.
    int KeyModifiers() const { return modifiers_; }
    // The modifier keys held when key went down this frame (KeyModifiers() when it did not):
    // Ctrl+Z typed within one frame is still Ctrl+Z, though Ctrl is up again by the frame's end.
    int KeyDownModifiers(KeyCode key) const;
    // button 0 left, 1 right, 2 middle
    bool GetMouseButton(int button) const { return button >= 0 && button < 3 && mouseHeld_[button]; }
    bool GetMouseButtonDown(int button) const { return button >= 0 && button < 3 && mouseDown_[button]; }
    bool GetMouseButtonUp(int button) const { return button >= 0 && button < 3 && mouseUp_[button]; }
    Vec2 MousePosition() const { return mouse_; }
    bool MousePresent() const { return mouseSeen_; }
    int TouchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_.at(index); }
    const std::vector<Touch>& Touches() const { return touches_; }
    // A controller button that went down this frame. The D-pad's buttons also
    // go down when the left stick is pushed that way, and again while either
    // is held (DirectionRepeat).
    bool GetButtonDown(ControllerButton button) const;
    bool GetButton(ControllerButton button) const { return padHeld_.count(button) > 0; }
    bool GetButtonUp(ControllerButton button) const { return padUp_.count(button) > 0; }
    // An axis's position (see ControllerAxis), 0 with no controller.
    float GetAxis(ControllerAxis axis) const;
    // Game controllers plugged in now.
    int ControllerCount() const { return static_cast<int>(controllers_.size()); }
    // True while a controller's direction is held: its repeats need frames.
    bool DirectionHeld() const { return directions_.AnyHeld(); }
    // The kind of device of the last press, key, pointer event or stick push.
    InputDevice LastDevice() const { return lastDevice_; }
    // Forgets every held key, button and touch (focus loss).
    void ReleaseAll();
    // Since the start: key presses taken (repeats not counted), and mouse and
    // touch events of any kind (a move, a press, a release, a touch's phase).
    long KeyPressCount() const { return keyPresses_; }
    long PointerEventCount() const { return pointerEvents_; }
    // Controller button presses and stick pushes past the dead zone since the start.
    long ControllerPressCount() const { return controllerPresses_; }

private:
    // Lets go of every controller button, axis and direction.
    void ReleaseController();

    std::set<KeyCode> keysDown_, keysHeld_, keysUp_;
    std::map<KeyCode, int> downModifiers_;  // of the keys that went down this frame
    bool mouseHeld_[3] = {false, false, false};
    bool mouseDown_[3] = {false, false, false};
    bool mouseUp_[3] = {false, false, false};
    bool mouseSeen_ = false;
    int modifiers_ = 0;
    Vec2 mouse_;
    std::vector<Touch> touches_;
    long keyPresses_ = 0;
    long pointerEvents_ = 0;
    long controllerPresses_ = 0;
    std::set<ControllerButton> padDown_, padHeld_, padUp_;
    std::array<float, 7> axes_{};  // by ControllerAxis
    std::set<int> controllers_;
    DirectionRepeat directions_;
    InputDevice lastDevice_ = InputDevice::None;
    int64_t nowUs_ = 0;
};

}  // namespace engine
