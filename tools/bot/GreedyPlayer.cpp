#include "GreedyPlayer.h"

#include <algorithm>

namespace bot {

namespace {

// Weights of the board left behind, in resource units: a matching pair is
// most of a combine, a near match a step towards one, an empty cell room to
// manoeuvre (worth most when the board is crowded).
constexpr double kPairWeight = 1.2;
constexpr double kNearWeight = 0.25;
constexpr double kRoomWeight = 0.3;
constexpr int kRoomWanted = 6;
// A combine frees two cells and draws a block; a level is future yield.
constexpr double kCombineWeight = 1.0;
constexpr double kLevelWeight = 1.5;
// Industry pays for skills: useful, but never worth starving for.
constexpr double kIndustryWeight = 0.6;

double FoodWeight(const Stocks& s) {
    int turns = s.foodCost > 0 ? s.food / s.foodCost : GreedyPlayer::kRichTurns;
    if (turns < GreedyPlayer::kSafeTurns / 2) return 4.0;
    if (turns < GreedyPlayer::kSafeTurns) return 2.0;
    if (turns > GreedyPlayer::kRichTurns) return 0.6;
    return 1.0;
}

}  // namespace

double GreedyPlayer::Gain(const MoveOutcome& out, const Stocks& stocks) {
    double score = out.yield.culture * 1.0 + out.yield.food * FoodWeight(stocks) + out.yield.industry * kIndustryWeight;
    return score + out.combines * kCombineWeight + out.levelsGained * kLevelWeight;
}

double GreedyPlayer::BestGain(const BoardModel& board, const Stocks& stocks) {
    double best = 0;
    // Every move is tried on one copy and taken back before the next.
    BoardModel work = board;
    std::vector<BoardModel::SavedCell> journal;
    for (const Move& m : board.LegalMoves()) {
        best = std::max(best, Gain(work.Apply(m, &journal), stocks));
        work.Undo(journal);
    }
    return best;
}

double GreedyPlayer::Score(const BoardModel& board, const Move& move, const Stocks& stocks) const {
    BoardModel work = board;
    std::vector<BoardModel::SavedCell> journal;
    return ScoreOn(work, journal, move, stocks);
}

double GreedyPlayer::ScoreOn(BoardModel& work, std::vector<BoardModel::SavedCell>& journal, const Move& move,
                             const Stocks& stocks) {
    MoveOutcome out = work.Apply(move, &journal);
    double foodWeight = FoodWeight(stocks);
    double score = Gain(out, stocks);
    // Food pairs count with the food weight, the others as culture.
    BoardModel::Shape shape = work.Evaluate();
    int foodPairs = shape.pairs.food;
    int otherPairs = shape.pairs.all - foodPairs;
    score += kPairWeight * (foodPairs * foodWeight + otherPairs);
    score += kNearWeight * shape.nearMatches;
    score += kRoomWeight * std::min(shape.emptyCells, kRoomWanted);
    work.Undo(journal);
    return score;
}

std::optional<Move> GreedyPlayer::Choose(const BoardModel& board, const Stocks& stocks) {
    std::vector<Move> moves = board.LegalMoves();
    if (moves.empty()) return std::nullopt;
    // Equal scores are broken at random, so the same board does not always get the same drop.
    std::shuffle(moves.begin(), moves.end(), random_);
    std::vector<std::pair<double, const Move*>> scored;
    scored.reserve(moves.size());
    BoardModel work = board;
    std::vector<BoardModel::SavedCell> journal;
    for (const Move& m : moves) scored.push_back({ScoreOn(work, journal, m, stocks), &m});
    std::stable_sort(scored.begin(), scored.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    // The leaders also count the best combine they leave for the next turn.
    const Move* best = scored.front().second;
    double bestScore = scored.front().first;
    int ahead = std::min<int>(kLookAhead, static_cast<int>(scored.size()));
    for (int i = 0; i < ahead; ++i) {
        work.Apply(*scored[i].second, &journal);
        double total = scored[i].first + kNextTurnShare * BestGain(work, stocks);
        work.Undo(journal);
        if (i == 0 || total > bestScore) {
            bestScore = total;
            best = scored[i].second;
        }
    }
    return *best;
}

}  // namespace bot
