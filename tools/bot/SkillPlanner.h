#pragma once
// When the bot uses a skill of the bar, and where: a food block where it
// completes a three (the cheap one only when hungry), hunts on beasts
// whenever affordable, a rocket on a quiet empty cell, and wonders up to one
// per twelve cells. The bot drags the skill; the keyboard player takes it by
// its digit key and drops it with the cursor.
#include <optional>
#include <utility>
#include <vector>

#include "BoardModel.h"
#include "GreedyPlayer.h"

namespace bot {

// A skill in a well of the bar (0 the first), at the price it costs now.
struct HeldSkill {
    int well = 0;
    int number = 0;
    int cost = 0;
};

// A skill to drop: from which well, onto which cell.
struct SkillUse {
    int well = 0;
    int number = 0;
    int x = 0;
    int y = 0;
};

class SkillPlanner {
public:
    // The skill worth using now and its cell, or nothing; industry is the
    // stock the price is paid from, held the bar's skills in well order.
    static std::optional<SkillUse> Choose(const BoardModel& board, const Stocks& stocks, int industry,
                                          const std::vector<HeldSkill>& held);
    // An empty cell of the region for something that stays: far from the
    // centre, where it hinders least; nullopt when the board is full.
    static std::optional<std::pair<int, int>> QuietEmptyCell(const BoardModel& board);
};

}  // namespace bot
