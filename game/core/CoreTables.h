#pragma once
// What the core reads of the designer's tables and the scene's start values
// and never changes during a game: the technologies' eras, the eras' lengths,
// the skills' prices and the new game's start values. One copy is shared by
// every state of a game.
#include <vector>

#include "game/data/BattleStartValues.h"

namespace game {

struct CoreTables {
    std::vector<int> techAges;    // by technology number: the technology era it is offered in
    std::vector<int> ageturns;    // by era index: turns before the next era is due
    // By skill number, the industry price on each difficulty (1 Easy ... 4 Hell).
    struct SkillPrice {
        int cost[4] = {0, 0, 0, 0};
    };
    std::vector<SkillPrice> skillPrices;
    // By hero number, the first and the last era index in which it can be offered.
    struct HeroEras {
        int startAge = 0;
        int endAge = 0;
    };
    std::vector<HeroEras> heroEras;
    BattleStartValues start;      // the new game's start values
};

}  // namespace game
