/*
 * Works out from the unlocked technologies which land limits are lifted, and how high a combine
 * may raise a block.
 */
#include "game/core/BoardRules.h"

#include <algorithm>


namespace game {

BoardRules::LandRule BoardRules::LandRule::From(const std::vector<int>& unlockTechs) {
    auto has = [&](int tech) { return std::find(unlockTechs.begin(), unlockTechs.end(), tech) != unlockTechs.end(); };
    return {has(kFoodAcrossLandsTech), has(kCultureAcrossLandsTech)};
}

int BoardRules::LevelCap(const std::vector<int>& limits, BlockKind kind, int level) {
    int k = ToNumber(kind);
    return k >= 0 && k < static_cast<int>(limits.size()) ? limits[k] - 1 : level;
}

// With limits[kind] at 6 the cap is 5: level 4 gives 5, level 5 stays.
int BoardRules::CombinedLevel(const std::vector<int>& limits, BlockKind kind, int level) {
    return level < LevelCap(limits, kind, level) ? level + 1 : level;
}

}  // namespace game
