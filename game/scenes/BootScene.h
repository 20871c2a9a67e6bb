#pragma once
// The boot scene "boot": the run's fader, the store's start-up, the splash
// and the login screen. The first scene of the game and the one a stop by
// the compliance service returns to.
namespace engine {
class Engine;
class Node;
}  // namespace engine

namespace game {

class GameServices;

class StoreService;

class BootScene {
public:
    // Registers "boot"; every boot uses services and store, which must outlive the engine's scenes.
    static void Register(engine::Engine& engine, GameServices& services, StoreService& store);
    // Builds the scene under root.
    static void Build(engine::Node& root, engine::Engine& engine, GameServices& services, StoreService& store);
};

}  // namespace game
