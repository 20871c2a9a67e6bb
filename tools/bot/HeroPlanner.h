#pragma once
// How the bot uses Hero Mode's heroes: which of two offered heroes to take
// (a fixed order, food first, since a Hell civilisation dies of hunger), and
// where and when a held hero is worth putting down. Every hero is valued in
// resource units on the bot's copy of the board and the stocks; a hero is
// put down only when that value clears its bar, at the cell that makes most.
#include <optional>
#include <vector>

#include "BoardModel.h"
#include "GreedyPlayer.h"

namespace bot {

// What a hero's action depends on besides the board.
struct HeroContext {
    Stocks stocks;         // with pending changes, as the greedy player sees them
    int culture = 0;       // the stocks themselves: the heroes double and convert these
    int food = 0;
    int industry = 0;
    int nextTechNeed = 0;  // culture the next technology costs
    int eraTurns = 0;      // turns played in the current era
};

// A hero worth putting down: where, and what it is expected to bring.
struct HeroPlan {
    int hero = 0;
    int x = 0;
    int y = 0;
    double value = 0;
};

class HeroPlanner {
public:
    // A hero is put down when it brings at least this much (about three good combines).
    static constexpr double kWorthUsing = 30;

    // The offered hero to take: the one first in the bot's order.
    static int Choose(const std::vector<int>& offered);
    // The best cell for hero on board and what it brings there; nullopt when it
    // would bring too little now.
    static std::optional<HeroPlan> Plan(int hero, const BoardModel& board, const HeroContext& context);
    // The value of hero put down at (x, y), in resource units (food weighted by hunger).
    static double Value(int hero, int x, int y, const BoardModel& board, const HeroContext& context);
};

}  // namespace bot
