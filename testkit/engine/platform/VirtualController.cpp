/*
 * Feeds button presses into SDL through an attached virtual joystick, which must be plugged in
 * before SetButton has any effect.
 */
#include "testkit/engine/platform/VirtualController.h"

#include <SDL.h>

namespace engine {

bool VirtualController::Plug(const std::string& name, std::string& error) {
    Unplug();
    name_ = name;
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = name_.c_str();
    device_ = SDL_JoystickAttachVirtualEx(&desc);
    if (device_ >= 0) joystick_ = SDL_JoystickOpen(device_);
    // Reached when either attaching or opening failed; the error text is taken before Unplug makes
    // further SDL calls.
    if (!joystick_) {
        error = std::string("no virtual controller: ") + SDL_GetError();
        Unplug();
        return false;
    }
    return true;
}

void VirtualController::Unplug() {
    // Closes the handle before detaching its device; the reset fields make a repeated call do
    // nothing.
    if (joystick_) SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    if (device_ >= 0) SDL_JoystickDetachVirtual(device_);
    device_ = -1;
}

void VirtualController::SetButton(ControllerButton button, bool down) {
    if (!joystick_) return;
    // Matched by name, so the two enums need not share numbers.
    SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(ControllerButtonName(button).c_str());
    if (b == SDL_CONTROLLER_BUTTON_INVALID) return;
    SDL_JoystickSetVirtualButton(joystick_, b, down ? SDL_PRESSED : SDL_RELEASED);
}

}  // namespace engine
