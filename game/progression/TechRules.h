#pragma once
// The pure rules of technology progress: which technologies a technology era
// offers, and how much culture the next one needs after a choice. The panel
// and the tests share them; they touch no scene state.
#include <vector>

#include "game/data/Datas.h"

namespace game {

struct TechRules {
    // The last technology era; its one technology wins the game.
    static constexpr int kFinalAge = 6;
    // The need once the last era's technology is chosen: Easy and Normal, Hard and Hell.
    static constexpr int kFinalNeedNormal = 300;
    static constexpr int kFinalNeedHero = 800;

    // Every row of table not yet in unlocked whose era is age, in table order.
    static std::vector<NewTechJson> Offer(const std::vector<NewTechJson>& table, const std::vector<int>& unlocked,
                                          int age);
    // The culture needed for the next technology after the chosen-th choice in
    // technology era age at difficulty (1 Easy ... 4 Hell); lastOfFinalAge says
    // the era's last technology was just chosen in the final era. Any other
    // difficulty keeps current.
    static int NextNeed(int difficulty, int chosen, int age, bool lastOfFinalAge, int current);
};

}  // namespace game
