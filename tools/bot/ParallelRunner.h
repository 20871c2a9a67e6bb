#pragma once
// Plays a batch of games, several at a time: each of jobs child processes
// plays its share of the games one after another (the game keeps one shared
// settings record per process, so games at once cannot share a process),
// each game with its own preference and save folder, and sends each result
// back through a pipe as the game ends. With one job the games run here, one
// after another.
#include <functional>
#include <string>
#include <vector>

#include "BotGame.h"

namespace bot {

class ParallelRunner {
public:
    // Plays one game per settings entry with at most jobs at once; onDone is
    // called in game order as results arrive. folder holds the per-game data.
    static std::vector<GameResult> Run(const std::vector<GameSettings>& games, int jobs, const std::string& folder,
                                       const std::function<void(int, const GameResult&)>& onDone);
    // One game in this process, its preferences and saves in folder.
    static GameResult PlayHere(const GameSettings& settings, const std::string& folder);
    // The name of a game's move list and final dump in --moves-out's folder ("hard-seed3").
    static std::string MovesName(const GameSettings& settings);

    // A result as one line of numbers, and back; false for a malformed line.
    static std::string Encode(const GameResult& r);
    static bool Decode(const std::string& line, GameResult& r);
};

}  // namespace bot
