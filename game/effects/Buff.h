#pragma once
// The flash over a cell on which a skill has just acted: a burst of light
// that plays once and hides itself. The scene has one (World::buff).
#include <string>

#include "engine/core/Math.h"
#include "game/effects/OneShotEffect.h"

namespace game {

class Buff : public OneShotEffect {
public:
    explicit Buff(std::string name = "Buff");

    // Hooks the flash's end event.
    void Awake() override;
    // Shows the flash at a screen position, from its beginning.
    void FlashAt(engine::Vec2 worldPosition);
    // End of the flash: hidden until the next skill.
    void CloseBuff();

protected:
    bool FinishWithoutMotion() override;
};

}  // namespace game
