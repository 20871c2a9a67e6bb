/*
 * Answers questions about technology progress from the arguments alone, without holding any state.
 * A technology's number is its index in the table, and unlocked lists hold those numbers. Effects
 * only describes changes as a list; carrying them out is left to the caller, for which SetEntry,
 * Entry and RemoveFirst offer bounds-checked edits of the lists involved. AdjustFoodWeight is the
 * exception that changes its arguments, and it relies on the caller keeping adjustedAt between
 * calls.
 */
#include "game/core/TechRules.h"

#include <algorithm>

#include "game/core/BoardRules.h"

namespace game {

using enum BlockKind;

std::vector<NewTechJson> TechRules::Offer(const std::vector<NewTechJson>& table, const std::vector<int>& unlocked,
                                          int age) {
    std::vector<NewTechJson> offer;
    for (int i = 0; i < static_cast<int>(table.size()); ++i) {
        // Compares the row's index, not a field of the row, so reordering the table would change
        // what a stored unlocked list means.
        if (std::find(unlocked.begin(), unlocked.end(), i) != unlocked.end()) continue;
        if (table[i].age == age) offer.push_back(table[i]);
    }
    return offer;
}

std::vector<int> TechRules::OfferNumbers(const std::vector<int>& techAges, const std::vector<int>& unlocked, int age) {
    std::vector<int> offer;
    for (int i = 0; i < static_cast<int>(techAges.size()); ++i) {
        if (std::find(unlocked.begin(), unlocked.end(), i) != unlocked.end()) continue;
        if (techAges[i] == age) offer.push_back(i);
    }
    return offer;
}

// Each difficulty has its own linear formula. On Normal (2), the third choice in era 1 needs 2 * 3
// + 5 * 1 + 6 = 17. The fixed final need applies only when lastOfFinalAge is set and age is
// kFinalAge; otherwise the formula still holds in the final era.
int TechRules::NextNeed(int difficulty, int chosen, int age, bool lastOfFinalAge, int current) {
    const int n = chosen;
    const int a = age;
    bool end = lastOfFinalAge && age == kFinalAge;
    switch (difficulty) {
        case 1: return end ? kFinalNeedNormal : n + 4 * a + 7;
        case 2: return end ? kFinalNeedNormal : 2 * n + 5 * a + 6;
        case 3: return end ? kFinalNeedHero : 4 * n + 2 * a + 10;
        case 4: return end ? kFinalNeedHero : 6 * n + 7 * a + 10;
        default: return current;
    }
}

void TechRules::AdjustFoodWeight(bool heroMode, int nowTech, int& adjustedAt, std::vector<int>& gailv) {
    if (heroMode) return;
    if (nowTech != kFoodWeightUpAt && nowTech != kFoodWeightDownAt) return;
    // Once per technology count: opening the panel again to look must not
    // keep shifting the pool, nor drive a weight below zero.
    if (adjustedAt == nowTech) return;
    const int food = ToNumber(Food);
    // Returns before adjustedAt is set, so a list too short to hold the food weight does not use
    // up the one adjustment for this count.
    if (food >= static_cast<int>(gailv.size())) return;
    adjustedAt = nowTech;
    int step = nowTech == kFoodWeightUpAt ? kFoodWeightStep : -kFoodWeightStep;
    // The clamp matters on the way down: a weight of 1 becomes 0, not -1. A weight of 3 goes to 5
    // after the 7th technology and back to 3 after the 17th.
    gailv[food] = std::max(0, gailv[food] + step);
}

// Builds the list anew on each call, and its order is the order in which the changes are to be
// made. For technology 14, new food blocks come at level 2 and older level 1 ones rise before
// skill 0 is retired.
std::vector<TechRules::Effect> TechRules::Effects(int tech) {
    auto add = [](int skill) { return Effect{Op::AddSkill, Empty, skill}; };
    auto retire = [](int skill) { return Effect{Op::RemoveSkill, Empty, skill}; };
    auto cap = [](BlockKind kind, int level) { return Effect{Op::SetCap, kind, level}; };
    // Effect declares value before from, so the target level is passed ahead of the old one:
    // raise(Food, 1, 2) yields value 2 and from 1.
    auto raise = [](BlockKind kind, int from, int to) { return Effect{Op::Raise, kind, to, from}; };
    switch (tech) {
        case 1: return {add(1)};
        case 2: return {cap(Food, 3)};
        case 3: return {cap(Culture, 3)};
        case 4: return {add(2)};
        case 5: return {cap(Industry, 3)};
        case 6: return {add(3)};
        case 7: return {add(4)};
        case 8: return {add(5)};
        case 9: return {cap(Culture, 4)};
        case 10: return {add(6)};
        case 11: return {cap(Food, 4)};
        case 12: return {cap(Industry, 4)};
        case 13: return {raise(Culture, 1, 2)};
        case 14: return {raise(Food, 1, 2), retire(0)};
        case 15: return {raise(Industry, 1, 2)};
        case 16: return {add(7), retire(5)};
        case 17: return {add(8)};
        case 18: return {{Op::RaiseWarLevel}, add(9), retire(1)};
        case kCheaperSkills: return {{Op::RefreshPrices}};
        case 20: return {cap(Culture, 5)};
        case 21: return {cap(Industry, 5)};
        case 22: return {cap(Food, 5)};
        case BoardRules::kFoodAcrossLandsTech: return {retire(8), {Op::RecheckKind, Food}};
        case 24: return {add(10), retire(3)};
        case 25: return {{Op::BanishBeasts, Empty, 9}};
        case 26: return {add(11)};
        case 27: return {raise(Culture, 2, 3)};
        case 28: return {add(12), {Op::RaiseWarLevel}};
        case 29: return {raise(Industry, 2, 3)};
        case 30: return {add(13), retire(7)};
        case 31: return {cap(Culture, 6)};
        case 32: return {add(14)};
        case 33: return {{Op::WidenReach, Empty, kWideReach}};
        case 34: return {raise(Food, 2, 3)};
        case BoardRules::kCultureAcrossLandsTech: return {{Op::RecheckKind, Culture}};
        case 36: return {cap(Food, 6)};
        case 37: return {add(15)};
        case 38: return {cap(Industry, 6)};
        case 39: return {add(16)};
        case 40: return {raise(Culture, 4, 5)};
        case kVictory: return {{Op::Victory}};
        default: return {};  // 0 and unknown numbers change nothing
    }
}

// A kind outside the list leaves it unchanged; the list is never grown to fit.
bool TechRules::SetEntry(std::vector<int>& list, BlockKind kind, int value) {
    int index = ToNumber(kind);
    if (index < 0 || index >= static_cast<int>(list.size())) return false;
    list[index] = value;
    return true;
}

int TechRules::Entry(const std::vector<int>& list, BlockKind kind) {
    int index = ToNumber(kind);
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : 0;
}

// Later copies of the same value stay, and the remaining entries keep their order.
void TechRules::RemoveFirst(std::vector<int>& list, int value) {
    auto first = std::find(list.begin(), list.end(), value);
    if (first != list.end()) list.erase(first);
}

}  // namespace game
