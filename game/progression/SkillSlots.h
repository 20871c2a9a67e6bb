#pragma once
// The skills as the battle scene lays them out: a Skill in every skill well
// of the bottom bar (the bar keeps which skills are owned and shows or hides
// the slots), the ghost icon the pointer carries during a skill or hero
// drag, and what the skill slots show, for the headless driver's dumps.
#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace engine {
class Node;
}  // namespace engine

namespace game {

class Skill;
class World;

class SkillSlots {
public:
    // The price badge in the lower right corner of a slot, in slot units.
    static constexpr float kBadgeSize = 40;
    static constexpr int kPriceFontSize = 28;
    // The ghost icon: a little larger than a slot, so it reads under a finger.
    static constexpr float kGhostSize = 104;

    // Puts a Skill in place of each plain icon the bar laid out in its skill wells,
    // and the ghost icon under the pointer follower; needs the bar and the Mouse.
    static void Build(World& world);
    // Makes one Skill with its price badge, of the given size centred in parent.
    static Skill* MakeSlot(World& world, engine::Node& parent, engine::Vec2 size);
    // The skills held, in slot order, with the price each slot shows, and the uses so far.
    static nlohmann::json DumpState(const World& world);
};

}  // namespace game
