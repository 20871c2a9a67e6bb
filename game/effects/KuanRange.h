#pragma once
// The frame that outlines the cells a dragged skill or hero will act on:
// every frame it follows the cell under the pointer and frames the square of
// cells within the dragged piece's reach, cut to the board's active region.
// The skill and hero drags set its flags and number when they begin and
// clear them when they end.
#include <string>

#include "engine/scene/Node.h"

namespace game {

class World;

class KuanRange : public engine::Node {
public:
    // Framed size per cell of a square, and of the single cell, in frame units.
    static constexpr int kUnitsPerCell = 87;
    static constexpr int kSingleCell = 95;

    explicit KuanRange(std::string name = "KuanRange") : Node(std::move(name)) {}

    // --- fields ---
    World* world = nullptr;
    bool skill = false;
    bool hero = false;
    int number = 0;
    engine::Node* image = nullptr;  // the frame; its rectangle takes the framed size
    int left = 0, right = 0, up = 0, down = 0, wide = 0, hight = 0, x = 0, y = 0, range = 0;

    // Follows the cell under the pointer while a skill or hero is dragged; hidden otherwise.
    void Update(float deltaTime) override;

    // The reach of a dragged skill or hero: range and bounds for the cell (cellX, cellY).
    void Compute(int cellX, int cellY);
};

}  // namespace game
