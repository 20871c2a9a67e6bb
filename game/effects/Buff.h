#pragma once
// The flash over a cell on which a skill has just acted: a burst of light
// that plays once and hides itself. The scene has one (World::buff).
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Math.h"
#include "engine/scene/Node.h"

namespace game {

class Buff : public engine::Node {
public:
    explicit Buff(std::string name = "Buff");

    engine::Animator animator;  // the flash

    // Hooks the flash's end event.
    void Awake() override;
    // Shows the flash at a screen position, from its beginning.
    void FlashAt(engine::Vec2 worldPosition);
    void Update(float deltaTime) override;
    // End of the flash: hidden until the next skill.
    void CloseBuff();
};

}  // namespace game
