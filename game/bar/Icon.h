#pragma once
// The pulsing icon of a resource slot: it pulses to draw the eye to hunger
// or to a technology that can be chosen, and at the end of every pulse
// decides whether the reason still holds.
#include <string>

#include "engine/scene/Node.h"
#include "game/data/BlockKind.h"

namespace game {

class World;

class Icon : public engine::Node {
public:
    // One pulse lasts this long (seconds of game time).
    static constexpr float kPulseSeconds = 0.6f;
    // How much larger the icon grows at the height of a pulse.
    static constexpr float kPulseGrowth = 0.18f;

    explicit Icon(std::string name = "Icon") : Node(std::move(name)) {}

    BarSlot kind = BarSlot::None;
    World* world = nullptr;

    // Starts pulsing (a pulse already running goes on).
    void Pulse();
    bool Pulsing() const { return pulsing_; }
    void Update(float deltaTime) override;
    // End of one pulse: keep pulsing while the reason holds.
    void AnimatorEnd();

private:
    bool pulsing_ = false;
    float time_ = 0;
};

}  // namespace game
