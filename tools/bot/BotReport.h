#pragma once
// The bot's printout: one line per game, then the figures of a batch as
// "name: value" lines (wins, games, turns, years, technologies and the
// victory report's statistics averaged over the games won).
#include <cstdio>
#include <string>
#include <vector>

#include "BotGame.h"

namespace bot {

class BotReport {
public:
    // One line for a finished game.
    static void PrintGame(std::FILE* out, int index, const GameResult& r);
    // The batch's figures; seconds is the wall time the batch took.
    static void PrintTotals(std::FILE* out, int difficulty, bool careless, const std::vector<GameResult>& games,
                            double seconds);
    // The trace line of a turn: the stocks the player sees, the culture and its
    // need, the technologies, the board (rows from the top) and the move chosen.
    static void PrintTurn(std::FILE* out, int turn, const Stocks& stocks, int culture, int need, int techs,
                          const BoardModel& board, const Move& move);
    // The calendar value as the game shows it in English: "5300BC", "280AD".
    static std::string YearLabel(int year);
    // The median of values (0 for none; the lower middle for an even count).
    static double Median(std::vector<int> values);
};

}  // namespace bot
