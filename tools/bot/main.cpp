// The balance bot: plays seeded games of the battle scene on the headless
// engine and prints how they went.
//
// Usage: bot [--games N] [--difficulty 1|2|3|4] [--seed S] [--max-turns T]
//            [--careless] [--no-skills] [--jobs J] [--verbose]
//   --games N       games to play (default 20); game i uses seed S + i
//   --difficulty D  1 Easy, 2 Normal (normal game), 3 Hard, 4 Hell (Hero Mode); default 1
//   --seed S        first seed (default 1)
//   --max-turns T   a game not won after T turns counts as lost (default 1500)
//   --careless      random legal moves and random cards, no skills
//   --no-skills     the greedy player without skills
//   --jobs J        games played at once, each in a process of its own (default 4)
//   --save-check T  every T turns: save into a slot, load it into a fresh
//                   battle scene and compare the saved fields (differences on stderr)
//   --moves-out DIR each game's move list (DIR/hard-seed3.moves) and the dump
//                   of its scene once played out (DIR/hard-seed3.json), which
//                   `epochs --replay` of that list must give again
//   --verbose       the game's log and every refused drop on stderr
//   --no-heroes     Hero Mode: the first hero offered is taken and never put down
//   --core          play on the game's core alone (no engine, one process) and
//                   print the games per CPU-second
//   --agree         play every game both ways (the real input path and the core)
//                   on each difficulty, or the one given, and print where they differ
// Prints one line per game, then the figures as "name: value" lines; exits 1
// when a save check found a difference.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BotGame.h"
#include "CoreGame.h"
#include "AgreementCheck.h"
#include "BotReport.h"
#include "engine/core/Log.h"
#include "ParallelRunner.h"

namespace {

int Usage(const std::string& why) {
    std::fprintf(stderr,
                 "bot: %s\nusage: bot [--games N] [--difficulty 1|2|3|4] [--seed S] [--max-turns T] [--careless] "
                 "[--no-skills] [--jobs J] [--save-check T] [--moves-out DIR] [--verbose] [--no-heroes] [--core] [--agree]\n",
                 why.c_str());
    return 2;
}

bool ParseInt(const char* text, long long& out) {
    if (!text || !*text) return false;
    char* end = nullptr;
    out = std::strtoll(text, &end, 10);
    return end && *end == 0;
}

}  // namespace

int main(int argc, char** argv) {
    int games = 20;
    bot::GameSettings settings;
    long long firstSeed = 1;
    bool verbose = false;
    bool core = false, agree = false, difficultyGiven = false;
    int jobs = 4;  // four games at once keep a batch of 20 near a minute without crowding the machine
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto number = [&](long long low, long long high, long long& out) {
            if (i + 1 >= argc || !ParseInt(argv[i + 1], out) || out < low || out > high) return false;
            ++i;
            return true;
        };
        long long v = 0;
        if (a == "--games") {
            if (!number(1, 100000, v)) return Usage("--games needs a count of at least 1");
            games = static_cast<int>(v);
        } else if (a == "--difficulty") {
            if (!number(1, 4, v)) return Usage("--difficulty needs 1, 2, 3 or 4");
            settings.difficulty = static_cast<int>(v);
            difficultyGiven = true;
        } else if (a == "--seed") {
            if (!number(0, 1LL << 62, v)) return Usage("--seed needs a number");
            firstSeed = v;
        } else if (a == "--max-turns") {
            if (!number(1, 1000000, v)) return Usage("--max-turns needs a count of at least 1");
            settings.maxTurns = static_cast<int>(v);
        } else if (a == "--careless") {
            settings.careless = true;
        } else if (a == "--no-skills") {
            settings.useSkills = false;
        } else if (a == "--jobs") {
            if (!number(1, 64, v)) return Usage("--jobs needs a count from 1 to 64");
            jobs = static_cast<int>(v);
        } else if (a == "--save-check") {
            if (!number(1, 100000, v)) return Usage("--save-check needs a turn count of at least 1");
            settings.saveCheckEvery = static_cast<int>(v);
        } else if (a == "--no-heroes") {
            settings.useHeroes = false;
        } else if (a == "--core") {
            core = true;
        } else if (a == "--agree") {
            agree = true;
        } else if (a == "--moves-out") {
            if (i + 1 >= argc || argv[i + 1][0] == '\0') return Usage("--moves-out needs a folder");
            settings.movesOut = std::filesystem::absolute(argv[++i]).string();
            std::error_code made;
            std::filesystem::create_directories(settings.movesOut, made);
            if (made) return Usage("--moves-out: the folder " + settings.movesOut + " cannot be made");
        } else if (a == "--verbose") {
            verbose = true;
            settings.trace = true;
        } else {
            return Usage("unknown option " + a);
        }
    }

    // Preferences and saves go to a folder of this run only, so the player's own stay untouched.
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("epochs-bot-" + std::to_string(::getpid()));
    engine::Log::SetQuiet(!verbose);

    if (agree) {
        std::vector<int> difficulties = difficultyGiven ? std::vector<int>{settings.difficulty} : std::vector<int>{1, 2, 3, 4};
        int differing = bot::AgreementCheck::Run(stdout, settings, difficulties, static_cast<uint64_t>(firstSeed), games,
                                                 jobs, dir.string());
        std::error_code ec;
        fs::remove_all(dir, ec);
        return differing == 0 ? 0 : 1;
    }
    if (core) {
        int status = bot::AgreementCheck::RunCore(stdout, settings, static_cast<uint64_t>(firstSeed), games, dir.string());
        std::error_code ec;
        fs::remove_all(dir, ec);
        return status;
    }

    std::vector<bot::GameSettings> batch;
    for (int g = 0; g < games; ++g) {
        bot::GameSettings one = settings;
        one.seed = static_cast<uint64_t>(firstSeed + g);
        batch.push_back(one);
    }
    auto started = std::chrono::steady_clock::now();
    std::vector<bot::GameResult> results =
        bot::ParallelRunner::Run(batch, jobs, dir.string(), [](int index, const bot::GameResult& r) {
            bot::BotReport::PrintGame(stdout, index + 1, r);
            std::fflush(stdout);
        });
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    bot::BotReport::PrintTotals(stdout, settings.difficulty, settings.careless, results, seconds);

    std::error_code ec;
    fs::remove_all(dir, ec);
    // A save check whose loaded game differed fails the run.
    for (const bot::GameResult& r : results)
        if (r.saveCheckFailures > 0) return 1;
    return 0;
}
