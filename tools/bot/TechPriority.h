#pragma once
// The bot's order of preference among the technologies on offer: the final
// technology whenever it is offered, then food (caps, richer new food, food
// across lands), then culture, then whatever else the era holds. Every
// technology of an era must be taken before the next era opens, so the order
// only decides what comes first.
#include <vector>

#include "game/progression/TechEffects.h"

namespace bot {

class TechPriority {
public:
    // The technology that wins the game.
    static constexpr int kFinal = game::TechEffects::kVictory;

    // The card to take among the offered technology numbers (not empty).
    static int Choose(const std::vector<int>& offered);
    // Position of a technology in the order; lower comes first.
    static int Rank(int tech);
};

}  // namespace bot
