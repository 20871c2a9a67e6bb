/*
 * Draws uniformly from the board's legal moves.
 */
#include "CarelessPlayer.h"

namespace bot {

std::optional<Move> CarelessPlayer::Choose(const BoardModel& board) {
    std::vector<Move> moves = board.LegalMoves();
    if (moves.empty()) return std::nullopt;
    return moves[Pick(static_cast<int>(moves.size()))];
}

// Both bounds are inclusive, hence count - 1; Choose returns before passing zero.
int CarelessPlayer::Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }

}  // namespace bot
