#include "BotRate.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "ChildProcesses.h"

namespace enginebench {
namespace {

// Easy: the normal game's first difficulty, the one the goal is set for.
constexpr int kEasy = 1;

}  // namespace

double BotRate::GamesPerSecondPerCore(const std::string& bot, int games, int jobs) {
    std::string command = "'" + bot + "' --games " + std::to_string(games) + " --difficulty " +
                          std::to_string(kEasy) + " --jobs " + std::to_string(jobs) + " 2>&1";
    auto start = std::chrono::steady_clock::now();
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) ChildProcesses::Fail("cannot run " + bot);
    std::string all;
    char buf[4096];
    while (size_t n = std::fread(buf, 1, sizeof buf, pipe)) all.append(buf, n);
    int status = pclose(pipe);
    // Timed here: the bot prints its own time to a tenth of a second only.
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    double played = 0;
    std::istringstream lines(all);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("games: ", 0) == 0) played = std::atof(line.c_str() + 7);
    }
    if (status != 0 || seconds <= 0 || played <= 0)
        ChildProcesses::Fail("the bot failed:\n" + (all.size() > 2000 ? all.substr(all.size() - 2000) : all));
    return played / seconds / std::min(jobs, games);
}

}  // namespace enginebench
