#include "game/core/SkillRules.h"

#include <algorithm>

#include "game/core/TechRules.h"

namespace game {

int SkillRules::Price(const int (&cost)[4], int n, int difficulty, const std::vector<int>& unlockTechs, int wonders,
                      int fallback) {
    // No price list for any other difficulty: the slot keeps what it showed.
    if (difficulty < 1 || difficulty > 4) return fallback;
    int price = cost[difficulty - 1];
    if (std::find(unlockTechs.begin(), unlockTechs.end(), TechRules::kCheaperSkills) != unlockTechs.end()) price -= 1;
    if (n == kWonderSkill) price += (kWonderSurchargePerDifficulty * difficulty + kWonderSurchargeBase) * wonders;
    return price;
}

}  // namespace game
