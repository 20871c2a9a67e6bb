#pragma once
// A look-book of the board: the battle scene with its whole 10 x 10 region
// uncovered and filled with every kind of block in every level, land, era
// and style the picture sheet holds, to check the art and the labels at a
// glance. Scenes "BoardShowcase" (normal numbers) and "BoardShowcaseHero"
// (Hero Mode numbers, some still raised).
#include "engine/scene/Node.h"

namespace engine {
class Engine;
}

namespace game {

class GameServices;

class World;

class BoardShowcase : public engine::Node {
public:
    explicit BoardShowcase(std::string name = "BoardShowcase") : Node(std::move(name)) {}

    World* world = nullptr;
    bool heroNumbers = false;

    // Registers both showcase scenes.
    static void Register(engine::Engine& engine, GameServices& services);
    // Fills the board once the battle scene has started.
    void Start() override;
};

}  // namespace game
