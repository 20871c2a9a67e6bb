#pragma once
// The core's bot against the real path's: each game played both ways from
// the same seed by the same players, and the two ends compared (the turn,
// the stocks, the era, the technologies, how it ended, the board). Also the
// core's batch alone, with its speed in games per CPU-second.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "BotGame.h"

namespace bot {

class AgreementCheck {
public:
    // Where two results of one game differ, as "turn 289 != 290" items; empty when they agree.
    static std::vector<std::string> Differences(const GameResult& real, const GameResult& core);
    // games seeds from firstSeed on each of difficulties, both ways; prints each
    // game that differs and the count that agree. Returns the count that differ.
    static int Run(std::FILE* out, const GameSettings& settings, const std::vector<int>& difficulties,
                   uint64_t firstSeed, int games, int jobs, const std::string& folder);
    // games seeds on the core alone, one after another in this process; prints
    // the games and the batch's figures with games_per_cpu_second. Returns 0.
    static int RunCore(std::FILE* out, const GameSettings& settings, uint64_t firstSeed, int games,
                       const std::string& folder);
    // CPU seconds this process has used so far (user and system).
    static double CpuSeconds();
};

}  // namespace bot
