#pragma once
// Stands in for the boot flow until the login screen exists: shows the
// splash for a moment, then fades to the main menu through the persistent
// scene fader (which it creates on the first boot).
#include "engine/scene/Node.h"

namespace game {

class BootPlaceholder : public engine::Node {
public:
    // Long enough to read the title; short enough not to annoy.
    static constexpr float kSplashSeconds = 1.5f;

    explicit BootPlaceholder(std::string name = "Boot") : Node(std::move(name)) {}
    void Update(float deltaTime) override;

private:
    float waited_ = 0;
    bool left_ = false;
};

}  // namespace game
