#pragma once
// What each technology does to a running game once it is chosen: skills
// added to and retired from the skill bar, level caps, raised levels of new,
// standing and waiting blocks, the land rule lifted with an immediate
// re-check, beasts banished, every block's reach widened, and victory.
// Datas::CheckTech hands its technology number here.

#include "game/core/TechRules.h"
#include "game/data/BlockKind.h"

namespace game {

class Datas;
class World;

class TechEffects {
public:
    // Technologies whose effect the skill prices or the victory screen look up
    // (the board's own, the land rules, are BoardRules').
    static constexpr int kCheaperSkills = TechRules::kCheaperSkills;
    static constexpr int kVictory = TechRules::kVictory;
    // The reach every block gets with the technology that widens it.
    static constexpr int kWideReach = TechRules::kWideReach;
    // A beast still waiting to appear when beasts are banished arrives as culture of this level.
    static constexpr int kBanishedBeastLevel = TechRules::kBanishedBeastLevel;

    // Applies the effect of technology tech to datas and its board; numbers without an effect do nothing.
    static void Apply(Datas& datas, int tech);

private:
    static void AddSkill(World* world, int skill);
    static void RemoveSkill(World* world, int skill);
    static void RefreshSkillBar(World* world);
    static void SetCap(Datas& datas, BlockKind kind, int cap);
    static void Raise(Datas& datas, BlockKind kind, int fromLevel, int toLevel);
    static void RecheckKind(World* world, BlockKind kind);
    static void BanishBeasts(Datas& datas, int retiredSkill);
    static void WidenReach(World* world, int reach);
    static void Victory(World* world);
};

}  // namespace game
