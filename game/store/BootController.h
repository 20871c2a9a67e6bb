#pragma once
// The boot scene's controller: the splash for five seconds of real time,
// then the login screen; once login and compliance have passed, the way on
// to the menu, taken once.
#include <string>

#include "engine/scene/Node.h"

namespace game {

class GameServices;

class BootController : public engine::Node {
public:
    // Real time, not slowed or stopped by the game's time scale.
    static constexpr float kSplashSeconds = 5.0f;

    explicit BootController(std::string name = "BootController") : Node(std::move(name)) {}

    engine::Node* splashImage = nullptr;
    engine::Node* loginOverlay = nullptr;
    std::string nextSceneName = "Menu";
    GameServices* services = nullptr;  // whose fader leads on
    bool leavingBoot = false;

    // Login and compliance have passed: on to nextSceneName (once).
    void OnLoginSuccess();

    void Start() override;

private:
    float splashWaited_ = 0;
};

}  // namespace game
