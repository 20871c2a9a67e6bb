#pragma once
// The board's effect objects as the battle scene lays them out: a layer over
// the cells with the area frame, the explosions, the rockets, the wonder
// light, the skill flash and the floating numbers, wired into World; how a
// pooled object is shown again; and their state for the headless dumps.
#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "game/data/BlockKind.h"

namespace engine {
class Engine;
class Node;
}  // namespace engine

namespace game {

class Boom;
class FloatUI;
class World;

class EffectsLayout {
public:
    // Pool sizes: more floating numbers than a turn with many wonders and a
    // combine chain shows at once; explosions come one at a time; the victory
    // screen launches fifteen rockets together.
    static constexpr int kFloatCount = 12;
    static constexpr int kBoomCount = 3;
    static constexpr int kRocketCount = 15;
    // Offsets above the position asked for, in board units.
    static constexpr float kFloatRaise = 20;
    static constexpr float kBoomRaise = 40;
    // Sheet indexes of the resource icons.
    static constexpr int kCultureIcon = 74;
    static constexpr int kFoodIcon = 72;
    static constexpr int kIndustryIcon = 73;

    // Builds the effect layer on top of the board object and wires it into world.
    static void Build(World& world, engine::Node& board, engine::Engine& engine);
    // Shows a floating number at a board position (resource numbering 1 culture, 2 food, 3 industry).
    static void ShowFloat(World& world, FloatUI& number, engine::Vec2 position, BlockKind kind, int amount);
    // Shows an explosion at a board position.
    static void ShowBoom(Boom& boom, engine::Vec2 position);
    // Puts a pooled rocket on its pad at a board position and starts its launch.
    static void ShowRocket(engine::Node& pooled, engine::Vec2 position);
    // Floating numbers in use and effects in flight.
    static nlohmann::json DumpState(const World& world);
};

}  // namespace game
