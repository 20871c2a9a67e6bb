#pragma once
// The balance bot's speed: one batch of seeded games on Easy, played by the
// bot's own parallel runner, as games per second per core (games / seconds /
// the processes that played them at once), timed from the bot's start to its end.
#include <string>

namespace enginebench {

class BotRate {
public:
    // Plays the batch with the bot at path; fails the benchmark when it cannot.
    static double GamesPerSecondPerCore(const std::string& bot, int games, int jobs);
};

}  // namespace enginebench
