/*
 * Deals block kinds from a shuffled pool in which each kind appears as often as its weight says,
 * with poolNumber marking the next entry, so weight edits show only once the pool is rebuilt.
 */
#include "game/core/BlockPool.h"

namespace game {

std::vector<int> BlockPool::NewBag(const std::vector<int>& gailv, pure::Random& random) {
    std::vector<int> bag;
    // Weights {2, 0, 1} give the bag 0, 0, 2; a zero or negative weight adds nothing.
    for (int kind = 0; kind < static_cast<int>(gailv.size()); ++kind)
        for (int n = 0; n < gailv[kind]; ++n) bag.push_back(kind);
    // Draw the bag empty in random order: every permutation is equally likely.
    std::vector<int> pool;
    while (!bag.empty()) {
        int pick = random.Range(0, static_cast<int>(bag.size()));
        pool.push_back(bag[pick]);
        bag.erase(bag.begin() + pick);
    }
    return pool;
}

bool BlockPool::Draw(std::vector<int>& pool, int& poolNumber, const std::vector<int>& gailv,
                     const std::vector<int>& lows, pure::Random& random, BlockKind& drawn, int& level) {
    // An index outside the pool, negative included, forces a rebuild from the current weights.
    if (poolNumber < 0 || poolNumber >= static_cast<int>(pool.size())) {
        pool = NewBag(gailv, random);
        poolNumber = 0;
    }
    // Weights that add up to nothing leave an empty bag even after a rebuild.
    if (pool.empty()) return false;
    int kind = pool[poolNumber];
    // Advances before the range check, so a kind without an entry in lows is used up, not met
    // again.
    poolNumber += 1;
    if (kind < 0 || kind >= static_cast<int>(lows.size())) return false;
    drawn = ToBlockKind(kind);
    level = lows[kind];
    return true;
}

void BlockPool::AddWeight(std::vector<int>& gailv, BlockKind kind, int delta) {
    if (int k = ToNumber(kind); k >= 0 && k < static_cast<int>(gailv.size())) gailv[k] += delta;
}

void BlockPool::SetWeight(std::vector<int>& gailv, BlockKind kind, int value) {
    if (int k = ToNumber(kind); k >= 0 && k < static_cast<int>(gailv.size())) gailv[k] = value;
}

void BlockPool::SetNextDrawn(std::vector<int>& pool, int poolNumber, BlockKind kind) {
    // Overwrites the next entry; the kind that stood there is lost and the pool's length stays the
    // same.
    if (poolNumber >= 0 && poolNumber < static_cast<int>(pool.size())) pool[poolNumber] = ToNumber(kind);
}

}  // namespace game
