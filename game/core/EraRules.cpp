/*
 * Turns an era index into an ordered list of changes, as plain data that touches no game state
 * itself. Where a list has a NewPool, its weight changes come before it, so the new bag is made
 * from the new weights, and SetNextDrawn comes after it.
 */
#include "game/core/EraRules.h"

namespace game {

using enum BlockKind;

std::vector<EraRules::Change> EraRules::Changes(int era, bool hero) {
    switch (era) {
        case 1: {
            std::vector<Change> c{{Op::FoodCostUp}};
            if (!hero) c.push_back({Op::AddWeight, Food, 1});
            c.push_back({Op::FoodPlusOne});
            return c;
        }
        case 2:
            // Hero Mode gets War + 1 here and again further on, so + 2 in all; the normal game
            // gets Food + 1 and War + 1.
            return {{Op::AddWeight, hero ? War : Food, 1}, {Op::FoodPlusOne},
                    {Op::OpenWideBoard, Empty, kWideNewBlocks}, {Op::AddWeight, Industry, 1},
                    {Op::AddWeight, War, 1}, {Op::NewPool}};
        case 3: {
            std::vector<Change> c{{Op::FoodPlusOne}, {Op::OpenFullBoard, Empty, kFullNewBlocks}, {Op::AddWeight, Food, -1}};
            if (!hero) c.push_back({Op::AddWeight, Industry, 1});
            c.push_back({Op::NewPool});
            return c;
        }
        case 4: {
            std::vector<Change> c{{Op::FoodCostUp}, {Op::FoodPlusOne}};
            if (!hero) c.push_back({Op::AddWeight, Industry, 2});
            c.push_back({Op::NewPool});
            return c;
        }
        case 5:
            return {{Op::AddWeight, War, 5}, {Op::AddWeight, Bomb, 6}, {Op::NewPool}, {Op::SetNextDrawn, Bomb}};
        case 6:
            // Set rather than added, so the weights end at 0 whatever earlier eras added.
            return {{Op::SetWeight, War, 0},   {Op::SetWeight, Bomb, 0},         {Op::NewPool},
                    {Op::SetNextDrawn, Culture}, {Op::RedrawWaitingWars},        {Op::EndAllWars},
                    {Op::RemoveSkill, Empty, kLastEraRemovedSkill}};
        default: return {};  // the first era and any beyond the last change nothing
    }
}

}  // namespace game
