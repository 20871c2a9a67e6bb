#pragma once
// Keeps the board legible as it grows: frames exactly the active region and
// zooms and centres the board area so that region fills the space above the
// bottom bar. Pure presentation; it reads the board's limits and changes
// nothing of the game.
#include "engine/scene/Node.h"

namespace game {

class World;

class BoardView : public engine::Node {
public:
    // Room for the framed region above the bottom bar, in reference units.
    static constexpr float kRoomWidth = 1500;
    static constexpr float kRoomHeight = 800;
    // A 5 x 5 region would grow huge; this keeps its cells a comfortable size.
    static constexpr float kMaxZoom = 1.3f;
    // Where the region's centre sits, from the screen's centre (above the 220-unit bar).
    static constexpr float kCentreX = 0;
    static constexpr float kCentreY = 110;
    // The frame picture's size over the size of its hollow (1072 / 1000).
    static constexpr float kFrameScale = 1.072f;
    // Fraction of the way to the new zoom taken each frame.
    static constexpr float kEase = 0.12f;

    explicit BoardView(std::string name = "BoardArea") : Node(std::move(name)) {}

    World* world = nullptr;
    engine::Node* frame = nullptr;

    void Start() override;
    void LateUpdate(float deltaTime) override;
    // Jumps to the layout of the current region at once.
    void Snap();

private:
    void Target(float& zoom, engine::Vec2& position) const;
    int wide_ = -1;
    int hight_ = -1;
    float targetZoom_ = 1;
    engine::Vec2 targetPosition_;
};

}  // namespace game
