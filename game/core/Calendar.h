#pragma once
// The calendar's rules: how many years a turn adds as history goes on, and
// when an era's turns are over.
#include <vector>

#include "game/data/BattleStartValues.h"

namespace game {

struct Calendar {
    // The calendar value of the year 0: below it years are BC.
    static constexpr int kYearZero = 10000;
    // The number of eras; the last one never ends.
    static constexpr int kEraCount = BattleStartValues::EraCount;

    // Years one turn adds when turnsPlayed turns have been played before it.
    static int YearStep(int turnsPlayed);
    // The calendar value after turns turns from year 0.
    static int YearAfter(int turns);
    // True when era (not the last) has lasted more than its turns ageturns[era].
    static bool EraDue(int era, int turnsInEra, const std::vector<int>& ageturns);
};

}  // namespace game
