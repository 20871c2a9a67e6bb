#pragma once
// SDL's virtual joystick as a game controller, for tests and tools: plugged
// in, it is a GameController with SDL's automatic mapping (button i is SDL's
// GameController button i), so its presses travel SDL's whole way from the
// joystick to the controller events the SDL platform translates. Needs SDL's
// game-controller subsystem started (the SDL platform's Open starts it).
#include <string>

#include "engine/input/ControllerCode.h"

struct _SDL_Joystick;

namespace engine {

class VirtualController {
public:
    VirtualController() = default;
    ~VirtualController() { Unplug(); }
    VirtualController(const VirtualController&) = delete;
    VirtualController& operator=(const VirtualController&) = delete;

    // Plugs it in under name; false with error set when SDL has no virtual joysticks.
    bool Plug(const std::string& name, std::string& error);
    // Pulls it out (nothing when it is not plugged in).
    void Unplug();
    bool Plugged() const { return joystick_ != nullptr; }
    // The joystick, for setting SDL's own buttons and axes by number.
    _SDL_Joystick* Joystick() const { return joystick_; }
    // Presses or releases one of the engine's buttons.
    void SetButton(ControllerButton button, bool down);

private:
    int device_ = -1;
    _SDL_Joystick* joystick_ = nullptr;
    std::string name_;  // SDL keeps the pointer it is given
};

}  // namespace engine
