#pragma once
// What each era changes when its page closes, in the order it is done: the
// food cost, the weights of the block pool, the food the era brings, the
// board it uncovers (with blocks drawn for it), a new bag, the next block
// drawn, and, in the last era, the end of every war and bomb.
#include <vector>

#include "game/data/BlockKind.h"

namespace game {

struct EraRules {
    enum class Op {
        FoodCostUp,         // food eaten per turn + 1
        AddWeight,          // the pool weight of kind + value
        SetWeight,          // the pool weight of kind = value
        FoodPlusOne,        // one food arrives
        OpenWideBoard,      // the board grows to 10 x 5; value blocks are drawn for it
        OpenFullBoard,      // the board grows to 10 x 10; value blocks are drawn for it
        NewPool,            // a new bag from the weights
        SetNextDrawn,       // the next block drawn is of kind
        RedrawWaitingWars,  // waiting wars and bombs become blocks drawn anew (dropped when nothing can be)
        EndAllWars,         // every war on the board ends
        RemoveSkill,        // every copy of skill value leaves the bar
    };
    struct Change {
        Op op;
        BlockKind kind = BlockKind::Empty;
        int value = 0;
    };

    // Blocks drawn into the cells an era uncovers.
    static constexpr int kWideNewBlocks = 10;
    static constexpr int kFullNewBlocks = 20;
    // The skill that ends with the last era.
    static constexpr int kLastEraRemovedSkill = 6;

    // The changes of era index era (Hero Mode's differ); none for the first era or one beyond the last.
    static std::vector<Change> Changes(int era, bool heroMode);
};

}  // namespace game
