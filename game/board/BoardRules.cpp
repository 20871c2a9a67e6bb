/*
 * Decides which resource blocks match and how far a combine can raise them; each result depends
 * only on the arguments passed in.
 */
#include "game/board/BoardRules.h"

#include <algorithm>

#include "game/board/Block.h"

namespace game {

BoardRules::LandRule BoardRules::LandRule::From(const std::vector<int>& unlockTechs) {
    auto has = [&](int tech) { return std::find(unlockTechs.begin(), unlockTechs.end(), tech) != unlockTechs.end(); };
    return {has(kFoodAcrossLandsTech), has(kCultureAcrossLandsTech)};
}

// Relies on Culture, Food and Industry being consecutive in BlockKind.
bool BoardRules::CanMatch(int kind) { return kind >= Culture && kind <= Industry; }

bool BoardRules::Matches(const Face& origin, const Face& candidate, LandRule rule) {
    if (candidate.kind != origin.kind || candidate.level != origin.level) return false;
    switch (origin.kind) {
        case Industry: return true;
        case Food: return rule.foodAnyLand || candidate.land == origin.land;
        case Culture: return rule.cultureAnyLand || candidate.land == origin.land;
        default: return false;
    }
}

int BoardRules::LevelCap(const std::vector<int>& limits, int kind, int level) {
    return kind >= 0 && kind < static_cast<int>(limits.size()) ? limits[kind] - 1 : level;
}

// With a limit of 4 the cap is 3, so level 2 rises to 3 and 3 stays. A kind outside limits gets
// its own level as cap and never rises.
int BoardRules::CombinedLevel(const std::vector<int>& limits, int kind, int level) {
    return level < LevelCap(limits, kind, level) ? level + 1 : level;
}

}  // namespace game
