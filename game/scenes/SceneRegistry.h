#pragma once
// Registers the game's scenes ("boot", "Menu", "SampleScene") with the engine.
namespace engine {
class Engine;
}

namespace game {

class SceneRegistry {
public:
    static void RegisterAll(engine::Engine& engine);
};

}  // namespace game
