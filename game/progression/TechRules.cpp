/*
 * Computes the technology offer and the next culture need from the arguments alone, so equal input
 * gives equal results.
 */
#include "game/progression/TechRules.h"

#include <algorithm>

namespace game {

std::vector<NewTechJson> TechRules::Offer(const std::vector<NewTechJson>& table, const std::vector<int>& unlocked,
                                          int age) {
    std::vector<NewTechJson> offer;
    for (int i = 0; i < static_cast<int>(table.size()); ++i) {
        // unlocked holds row positions in table, so reordering the rows would change which
        // technologies count as unlocked.
        if (std::find(unlocked.begin(), unlocked.end(), i) != unlocked.end()) continue;
        if (table[i].age == age) offer.push_back(table[i]);
    }
    return offer;
}

int TechRules::NextNeed(int difficulty, int chosen, int age, bool lastOfFinalAge, int current) {
    const int n = chosen;
    const int a = age;
    bool end = lastOfFinalAge && age == kFinalAge;
    switch (difficulty) {
        // With 3 chosen in era 1, difficulty 1 needs 3 + 4 + 7 = 14 and difficulty 3 needs 12 + 2
        // + 10 = 24.
        case 1: return end ? kFinalNeedNormal : n + 4 * a + 7;
        case 2: return end ? kFinalNeedNormal : 2 * n + 5 * a + 6;
        case 3: return end ? kFinalNeedHero : 4 * n + 2 * a + 10;
        case 4: return end ? kFinalNeedHero : 6 * n + 7 * a + 10;
        default: return current;
    }
}

}  // namespace game
