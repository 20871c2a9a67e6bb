#pragma once
// A look-book of the bottom bar and the board effects: the battle scene with
// every bar marker up (hunger, a technology to choose), the skill slots full,
// and, a moment after the start, floating numbers, an explosion, a rocket,
// the wonder light, the skill flash and the area frame all in flight at once.
// Scenes "BarShowcase" (normal game) and "BarShowcaseHero" (Hero Mode, with heroes).
#include "engine/scene/Node.h"

namespace engine {
class Engine;
}

namespace game {

class GameServices;

class World;

class EffectsShowcase : public engine::Node {
public:
    // Fixed steps after the start at which the effects are set off.
    static constexpr int kEffectsAt = 10;

    explicit EffectsShowcase(std::string name = "EffectsShowcase") : Node(std::move(name)) {}

    World* world = nullptr;
    bool heroMode = false;

    // Registers both showcase scenes.
    static void Register(engine::Engine& engine, GameServices& services);
    // Fills the board and the bar once the battle scene has started.
    void Start() override;
    // Sets the effects off once the board has settled.
    void FixedUpdate() override;

private:
    int steps_ = 0;
};

}  // namespace game
