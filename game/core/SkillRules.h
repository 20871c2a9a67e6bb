#pragma once
// What a skill costs: its price on the difficulty played, one less once the
// technology that makes skills cheaper is known, and for the wonder a
// surcharge for every wonder already standing.
#include <vector>

namespace game {

struct SkillRules {
    // The wonder skill, whose price grows with the wonders standing.
    static constexpr int kWonderSkill = 4;
    // Each standing wonder adds 2 x difficulty + 6 to the wonder's price.
    static constexpr int kWonderSurchargePerDifficulty = 2;
    static constexpr int kWonderSurchargeBase = 6;

    // The price of skill n from its row's prices by difficulty (cost[0] Easy
    // ... cost[3] Hell); fallback for a difficulty outside 1-4.
    static int Price(const int (&cost)[4], int n, int difficulty, const std::vector<int>& unlockTechs, int wonders,
                     int fallback);
};

}  // namespace game
