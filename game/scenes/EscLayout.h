#pragma once
// Lays out the settings panel the way a scene file would, the same in the
// menu and the battle scenes: a dimmed backdrop, the panel with its title,
// the music and effects sliders, the size buttons and text, the mode button,
// and the load, back-to-menu and exit buttons; the close button in the corner.
namespace engine {
class Node;
}

namespace game {

class Esc;
class World;

class EscLayout {
public:
    // Surface order: above the board's panels, below the slot screen it opens.
    static constexpr int kSortOrder = 18;

    // Builds the hidden panel under root and wires it into world; where the
    // player cannot quit from inside the game (a browser), it has no Exit.
    static Esc* Build(engine::Node& root, World& world, bool inBattle, bool canQuit);
    // The battle scene's corner button that opens the panel ("escButton").
    static engine::Node* BuildOpenButton(engine::Node& canvas, World& world);
};

}  // namespace game
