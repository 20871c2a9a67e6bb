#include "TechPriority.h"

#include <algorithm>
#include <iterator>

namespace bot {

namespace {

// Hunting (1) comes first of all: beasts never combine and never leave by
// themselves, and on the first small board they crowd out everything else.
// Then the Great Hunt (18) and beasts banished (25). Food next: caps (2, 11, 22, 36), new food at levels 2 and 3 (14, 34), food
// across lands (23). Culture next: caps (3, 9, 20, 31), new culture at levels
// 2, 3 and 5 (13, 27, 40), culture across lands (35). Then the wonder (7) and
// the rocket (39), reach 2 (33), industry caps and
// levels (5, 12, 21, 38, 15, 29), cheaper skills (19). Anything else after.
constexpr int kOrder[] = {TechPriority::kFinal, 1, 18, 25, 2, 11, 22, 36, 14, 34, 23, 3, 9, 20, 31, 13, 27, 35, 40,
                          7, 39, 33, 5, 12, 21, 38, 15, 29, 19};

}  // namespace

int TechPriority::Rank(int tech) {
    auto it = std::find(std::begin(kOrder), std::end(kOrder), tech);
    if (it != std::end(kOrder)) return static_cast<int>(it - std::begin(kOrder));
    return static_cast<int>(std::size(kOrder)) + tech;
}

int TechPriority::Choose(const std::vector<int>& offered) {
    return *std::min_element(offered.begin(), offered.end(), [](int a, int b) { return Rank(a) < Rank(b); });
}

}  // namespace bot
