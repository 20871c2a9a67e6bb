#pragma once
// Lays out the first-game guide of the battle scene the way a scene file
// would: a surface over the board and the bar, the frame that points at what
// a page explains, and a box beside the board with the heading, the pages of
// both guides in Chinese and the continue button. Hidden until a new game
// wants it.
namespace engine {
class Node;
}

namespace game {

class StartGame;
class World;

class GuideLayout {
public:
    // Above the hero choice it opens, below the settings panel that may open over it.
    static constexpr int kSortOrder = 16;

    // Builds the hidden guide under root and wires it into world.
    static StartGame* Build(engine::Node& root, World& world);
};

}  // namespace game
