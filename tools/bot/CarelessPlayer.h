#pragma once
// The careless player: any drop the board accepts, chosen at random, with no
// thought for food, matches or the shape of the board.
#include <cstdint>
#include <optional>
#include <random>

#include "BoardModel.h"

namespace bot {

class CarelessPlayer {
public:
    explicit CarelessPlayer(uint64_t seed) : random_(seed) {}

    // A random legal move, or nothing when no drop is possible.
    std::optional<Move> Choose(const BoardModel& board);
    // A random index below count (count > 0).
    int Pick(int count);

private:
    std::mt19937_64 random_;
};

}  // namespace bot
