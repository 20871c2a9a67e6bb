#pragma once
// Registers the game's scenes ("Menu", "SampleScene" and the look-book scenes)
// with the engine; "boot" needs the run's store and comes from BootScene.
namespace engine {
class Engine;
}

namespace game {

class SceneRegistry {
public:
    static void RegisterAll(engine::Engine& engine);
};

}  // namespace game
