/*
 * Plays bot games on the core and compares their ends with those of the real path, or measures the
 * core's speed alone. Both batch runs load the core's tables once, share them between games and
 * give each game its own copy of the settings with the next seed. The comparing run plays a
 * difficulty's real games as one batch through ParallelRunner, then replays each on the core and
 * passes both results to the field-by-field comparison.
 */
#include "AgreementCheck.h"

#include <sys/resource.h>

#include <chrono>
#include <memory>

#include "BotReport.h"
#include "CoreGame.h"
#include "ParallelRunner.h"

namespace bot {

namespace {

// These overloads let one template print both numbers and text. They must stand before Compare,
// since lookup at its instantiation would not find them here for int or std::string.
std::string ToText(int v) { return std::to_string(v); }
std::string ToText(const std::string& v) { return v; }

// Equal values add nothing; food of 12 against 15 adds "food 12 != 15", the real path's value
// first.
template <class T>
void Compare(std::vector<std::string>& out, const char* name, const T& real, const T& core) {
    if (real == core) return;
    out.push_back(std::string(name) + " " + ToText(real) + " != " + ToText(core));
}

}  // namespace

std::vector<std::string> AgreementCheck::Differences(const GameResult& real, const GameResult& core) {
    std::vector<std::string> out;
    Compare(out, "ending", real.ending, core.ending);
    Compare(out, "turn", real.turns, core.turns);
    Compare(out, "era", real.era, core.era);
    Compare(out, "techs", real.techs, core.techs);
    Compare(out, "food", real.food, core.food);
    Compare(out, "culture", real.culture, core.culture);
    Compare(out, "industry", real.industry, core.industry);
    Compare(out, "board", real.board, core.board);
    return out;
}

// RUSAGE_SELF counts all threads of this process but not its child processes. 2 s and 500000
// microseconds become 2.5.
double AgreementCheck::CpuSeconds() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(use.ru_utime) + seconds(use.ru_stime);
}

int AgreementCheck::RunCore(std::FILE* out, const GameSettings& settings, uint64_t firstSeed, int games,
                            const std::string& folder) {
    std::shared_ptr<const game::CoreTables> tables = CoreGame::LoadTables(folder);
    std::vector<GameResult> results;
    // Both clocks start after the tables are loaded and stop before anything is printed, so the
    // speed covers only the games.
    double cpuBefore = CpuSeconds();
    auto started = std::chrono::steady_clock::now();
    for (int g = 0; g < games; ++g) {
        GameSettings one = settings;
        // Seeds run on without gaps: firstSeed 5 with 3 games plays 5, 6 and 7.
        one.seed = firstSeed + static_cast<uint64_t>(g);
        CoreGame game(one, tables);
        results.push_back(game.Play());
    }
    double cpu = CpuSeconds() - cpuBefore;
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    for (size_t i = 0; i < results.size(); ++i) BotReport::PrintGame(out, static_cast<int>(i) + 1, results[i]);
    BotReport::PrintTotals(out, settings.difficulty, settings.careless, results, seconds);
    // A batch too short for the CPU clock to register prints 0 rather than dividing by zero.
    std::fprintf(out, "cpu_seconds: %.3f\ngames_per_cpu_second: %.0f\n", cpu, cpu > 0 ? games / cpu : 0.0);
    return 0;
}

int AgreementCheck::Run(std::FILE* out, const GameSettings& settings, const std::vector<int>& difficulties,
                        uint64_t firstSeed, int games, int jobs, const std::string& folder) {
    std::shared_ptr<const game::CoreTables> tables = CoreGame::LoadTables(folder + "/tables");
    int agree = 0, total = 0;
    for (int difficulty : difficulties) {
        std::vector<GameSettings> batch;
        for (int g = 0; g < games; ++g) {
            GameSettings one = settings;
            one.difficulty = difficulty;
            one.seed = firstSeed + static_cast<uint64_t>(g);
            batch.push_back(one);
        }
        // real[i] is paired with batch[i] below, so this relies on one result per setting, in
        // batch order. Each difficulty gets its own folder, such as "d3".
        std::vector<GameResult> real =
            ParallelRunner::Run(batch, jobs, folder + "/d" + std::to_string(difficulty), [](int, const GameResult&) {});
        for (size_t i = 0; i < batch.size(); ++i) {
            CoreGame game(batch[i], tables);
            GameResult core = game.Play();
            std::vector<std::string> diff = Differences(real[i], core);
            ++total;
            if (diff.empty()) {
                ++agree;
                continue;
            }
            std::fprintf(out, "difficulty %d seed %llu differs:", difficulty,
                         static_cast<unsigned long long>(batch[i].seed));
            for (const std::string& d : diff) std::fprintf(out, " %s;", d.c_str());
            std::fprintf(out, "\n");
        }
    }
    std::fprintf(out, "agree: %d of %d\n", agree, total);
    // 18 agreeing out of 20 returns 2; with no games it is 0.
    return total - agree;
}

}  // namespace bot
