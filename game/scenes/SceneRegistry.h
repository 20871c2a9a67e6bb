#pragma once
// Registers the game's scenes ("Menu", "SampleScene" and the look-book scenes)
// with the engine; "boot" needs the run's store and comes from BootScene.
namespace engine {
class Engine;
}

namespace game {

class GameServices;

class SceneRegistry {
public:
    // Every scene of the game, built on services, which must outlive engine.
    static void RegisterAll(engine::Engine& engine, GameServices& services);
};

}  // namespace game
