#pragma once
// Lays out the menu scene ("Menu") the way a scene file would: the backdrop
// and the title picture, the column of six items, the two difficulty panels
// beside their items, the credits panel, the settings panel and the slot
// screen, with the menu's controller, board controller, sound player and
// screen controller wired to each other.
namespace engine {
class Engine;
class Node;
}  // namespace engine

namespace game {

class GameServices;

class MainMenu;

class MenuScene {
public:
    // Builds the whole menu scene under root; returns its controller.
    static MainMenu& Build(engine::Node& root, engine::Engine& engine, GameServices& services);
};

}  // namespace game
