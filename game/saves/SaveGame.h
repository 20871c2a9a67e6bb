#pragma once
// The save controller of the battle scene, as far as the game has it so far:
// the save skill opens it in save mode, and until the save-slot screen is
// built it shows a plain notice that the game cannot be saved yet, which the
// player closes. While it is open no other panel opens and nothing is dragged.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/Node.h"

namespace game {

class World;

class SaveGame : public engine::Node {
public:
    explicit SaveGame(std::string name = "SaveGame") : Node(std::move(name)) {}

    World* world = nullptr;
    engine::Node* screen = nullptr;  // the panel shown while open
    engine::Node* title = nullptr;   // its title label
    engine::Node* notice = nullptr;  // its text
    bool save = false;               // opened in save mode
    int opened = 0;                  // times opened in this scene

    // Builds the hidden screen on its own surface under parent and wires it into world.
    static SaveGame* Create(engine::Node& parent, World& world);
    // Shows the screen, in save mode when ifsave; it becomes the open panel.
    void Open(bool ifsave);
    // Hides the screen; no panel is open any more.
    void Close();
    // Whether it is open, and in which mode, for the headless driver's dumps.
    nlohmann::json DumpState() const;
};

}  // namespace game
