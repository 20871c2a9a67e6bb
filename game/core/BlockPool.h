#pragma once
// The block pool: a bag holding each kind as often as its weight, drawn in a
// random order; when the bag is used up a new one is filled from the weights
// as they stand. A drawn kind comes at its new-block level.
#include <vector>

#include "game/data/BlockKind.h"
#include "pure/Random.h"

namespace game {

struct BlockPool {
    // A new bag from the weights (gailv[kind] entries of each kind), in a random order.
    static std::vector<int> NewBag(const std::vector<int>& gailv, pure::Random& random);
    // Draws the next kind of pool at poolNumber (a new bag when it is used up)
    // at its level lows[kind]: false when there is nothing to draw or the kind has no level.
    static bool Draw(std::vector<int>& pool, int& poolNumber, const std::vector<int>& gailv,
                     const std::vector<int>& lows, pure::Random& random, BlockKind& kind, int& level);
    // The weight of kind moved by delta, or set; nothing for a kind the list has no entry for.
    static void AddWeight(std::vector<int>& gailv, BlockKind kind, int delta);
    static void SetWeight(std::vector<int>& gailv, BlockKind kind, int value);
    // The next kind drawn from the bag made kind (nothing when the bag is used up).
    static void SetNextDrawn(std::vector<int>& pool, int poolNumber, BlockKind kind);
};

}  // namespace game
