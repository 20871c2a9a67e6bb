#pragma once
// The sensible player: tries every drop the board accepts on a scratch copy,
// scores what each brings (resources, combines, levels) and how the board is
// left (matching pairs, near matches, room), and takes the best. Food weighs
// more the fewer turns the stock would last at the current cost, so a hungry
// civilisation feeds itself before it studies.
#include <cstdint>
#include <optional>
#include <random>

#include "BoardModel.h"

namespace bot {

// What the player knows of the stocks when it chooses.
struct Stocks {
    int food = 0;      // stock plus what is still pending
    int culture = 0;
    int industry = 0;
    int foodCost = 1;  // food eaten per turn
};

class GreedyPlayer {
public:
    // Turns of food the player wants in hand; below it food weighs double, below half of it four times.
    static constexpr int kSafeTurns = 8;
    // Above this many turns of food, food is worth less than culture.
    static constexpr int kRichTurns = 30;

    // The best few first moves are looked at one turn further ahead.
    static constexpr int kLookAhead = 6;
    // A combine next turn is worth this much of one made now (a new block may spoil it).
    static constexpr double kNextTurnShare = 0.7;

    explicit GreedyPlayer(uint64_t seed) : random_(seed) {}

    // The best move on the board, or nothing when no drop is possible.
    std::optional<Move> Choose(const BoardModel& board, const Stocks& stocks);
    // The score of playing move on board with these stocks (higher is better).
    double Score(const BoardModel& board, const Move& move, const Stocks& stocks) const;
    // The value of what move brings at once, without the shape of the board.
    static double Gain(const MoveOutcome& out, const Stocks& stocks);
    // The most any one move on board brings at once.
    static double BestGain(const BoardModel& board, const Stocks& stocks);

private:
    // Score, played on work and taken back from journal before it returns.
    static double ScoreOn(BoardModel& work, std::vector<BoardModel::SavedCell>& journal, const Move& move,
                          const Stocks& stocks);

    std::mt19937_64 random_;
};

}  // namespace bot
