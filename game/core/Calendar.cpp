#include "game/core/Calendar.h"

#include <iterator>

namespace game {

namespace {

// Years per turn by the turns already played: from `from` turns on, `years`.
struct YearBand {
    int from;
    int years;
};
constexpr YearBand kYearBands[] = {{440, 1}, {420, 2}, {320, 3}, {290, 5}, {230, 10},
                                   {200, 20}, {80, 30},  {47, 60},  {0, 100}};

}  // namespace

int Calendar::YearStep(int turnsPlayed) {
    for (const YearBand& band : kYearBands)
        if (turnsPlayed >= band.from) return band.years;
    return kYearBands[std::size(kYearBands) - 1].years;  // negative counts (never in play): the first band
}

int Calendar::YearAfter(int turns) {
    int total = 0;
    for (int t = 0; t < turns; ++t) total += YearStep(t);
    return total;
}

bool Calendar::EraDue(int era, int turnsInEra, const std::vector<int>& ageturns) {
    return era < kEraCount - 1 && era >= 0 && era < static_cast<int>(ageturns.size()) && turnsInEra > ageturns[era];
}

}  // namespace game
