/*
 * Writes the bot's text output: a trace line for a turn, a line for a finished game, and a list of
 * named totals over many games. The totals gather one field from all games or from the won ones
 * and reduce it with Median or Mean. Endings are told apart by their exact text, so the words here
 * must stay the same as those BotGame passes to Finish. Empty sets print as 0 or as a dash.
 */
#include "BotReport.h"

#include <algorithm>
#include <numeric>

#include "game/calendar/TimeScore.h"

namespace bot {

namespace {

// The 0LL makes the sum run in long long, so large production figures do not overflow an int. An
// empty list gives 0 instead of a division by zero.
double Mean(const std::vector<int>& v) {
    if (v.empty()) return 0;
    return static_cast<double>(std::accumulate(v.begin(), v.end(), 0LL)) / static_cast<double>(v.size());
}

// field is any callable that takes a GameResult and gives a value that fits an int. With wonOnly
// the result can be empty, which callers have to allow for.
template <typename Field>
std::vector<int> Collect(const std::vector<GameResult>& games, bool wonOnly, Field field) {
    std::vector<int> v;
    for (const GameResult& g : games)
        if (!wonOnly || g.won) v.push_back(field(g));
    return v;
}

}  // namespace

void BotReport::PrintTurn(std::FILE* out, int turn, const Stocks& stocks, int culture, int need, int techs,
                          const BoardModel& board, const Move& move) {
    std::fprintf(out, "[bot] turn %d food %d culture %d/%d industry %d techs %d empty %d pairs %d | ", turn, stocks.food,
                 culture, need, stocks.industry, techs, board.EmptyCells(), board.MatchingPairs());
    // Rows go out from the highest y down, each closed by a slash, so the first group printed is
    // the top row when y grows upwards.
    for (int y = board.high - 1; y >= 0; --y) {
        for (int x = 0; x < board.wide; ++x) {
            const ModelCell& c = board.cells[x][y];
            // The kind's number is the index into this string: number 2 at level 3 prints F3. It
            // has eight characters, for the numbers 0 to 7, so a further kind needs a character
            // added at its place.
            std::fprintf(out, "%c%d", ".CFIWBXN"[game::ToNumber(c.kind)], c.level);
        }
        std::fprintf(out, "/");
    }
    std::fprintf(out, " move (%d,%d)->(%d,%d)\n", move.fromX, move.fromY, move.toX, move.toY);
}

std::string BotReport::YearLabel(int year) { return game::TimeScore::YearLabel(year, game::Language::English); }

// Takes the list by value, so sorting leaves the caller's order alone. {3, 1, 2} gives 2, and {1,
// 2, 3, 4} gives 2.5, since dividing by 2.0 keeps the half.
double BotReport::Median(std::vector<int> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

void BotReport::PrintGame(std::FILE* out, int index, const GameResult& r) {
    // The string YearLabel returns is a temporary that lives until this call ends, so its c_str()
    // stays valid while it is printed. The arguments must keep the order of the format.
    std::fprintf(out,
                 "game %2d seed %llu: %-10s turns %4d year %-7s era %d techs %2d | food %d culture %d industry %d "
                 "| produced food %d industry %d culture %d | combines %d wonders %d beasts %d wars %d bombs %d "
                 "skills %d heroes %d used %d refused %d | frames %ld steps %ld\n",
                 index, static_cast<unsigned long long>(r.seed), r.ending.c_str(), r.turns, YearLabel(r.year).c_str(),
                 r.era, r.techs, r.food, r.culture, r.industry, r.foodProduction, r.industryProduction,
                 r.cultureProduction, r.combineCount, r.wonderBuild, r.monsterKill, r.wars, r.nuclearBomb,
                 r.skillUses, r.heroesTaken, r.heroesUsed, r.refusedDrops, r.frames, r.fixedSteps);
}

void BotReport::PrintTotals(std::FILE* out, int difficulty, bool careless, const std::vector<GameResult>& games,
                            double seconds) {
    auto count = [&](const char* ending) {
        // ending is a std::string, so this compares the text and not the pointers.
        return std::count_if(games.begin(), games.end(), [&](const GameResult& g) { return g.ending == ending; });
    };
    auto all = [&](auto field) { return Collect(games, false, field); };
    auto won = [&](auto field) { return Collect(games, true, field); };
    std::fprintf(out, "player: %s\n", careless ? "careless" : "greedy");
    std::fprintf(out, "difficulty: %d\n", difficulty);
    std::fprintf(out, "games: %zu\n", games.size());
    std::fprintf(out, "wins: %ld\n", static_cast<long>(count("won")));
    // Every game not won is a loss, including one that ended with "no scene". The three counts
    // below can therefore add up to less than this.
    std::fprintf(out, "losses: %ld\n", static_cast<long>(games.size() - count("won")));
    std::fprintf(out, "starved: %ld\n", static_cast<long>(count("starved")));
    std::fprintf(out, "turn_limit: %ld\n", static_cast<long>(count("turn limit")));
    std::fprintf(out, "stuck: %ld\n", static_cast<long>(count("stuck")));
    // Taken over all games, so one that never got a scene enters with 0 turns and pulls the figure
    // down.
    std::fprintf(out, "median_turns: %.1f\n", Median(all([](const GameResult& g) { return g.turns; })));
    std::fprintf(out, "mean_turns: %.1f\n", Mean(all([](const GameResult& g) { return g.turns; })));
    std::fprintf(out, "median_turns_won: %.1f\n", Median(won([](const GameResult& g) { return g.turns; })));
    std::vector<int> wonTurns = won([](const GameResult& g) { return g.turns; });
    // On an empty list min_element returns end(), which must not be dereferenced, hence the test
    // first.
    std::fprintf(out, "min_turns_won: %d\n", wonTurns.empty() ? 0 : *std::min_element(wonTurns.begin(), wonTurns.end()));
    std::fprintf(out, "max_turns_won: %d\n", wonTurns.empty() ? 0 : *std::max_element(wonTurns.begin(), wonTurns.end()));
    // The cast drops a half: years 9000 and 9001 have the median 9000.5 and are shown as 9000.
    int medianYear = static_cast<int>(Median(all([](const GameResult& g) { return g.year; })));
    std::fprintf(out, "median_year: %s\n", YearLabel(medianYear).c_str());
    int medianYearWon = static_cast<int>(Median(won([](const GameResult& g) { return g.year; })));
    // Without a win Median gives 0, which YearLabel would turn into a year like any other; the
    // dash keeps the two apart.
    std::fprintf(out, "median_year_won: %s\n", count("won") ? YearLabel(medianYearWon).c_str() : "-");
    // The calendar era (index 0-6) each won game ended in.
    std::vector<int> wonEras = won([](const GameResult& g) { return g.era; });
    // Era index 0 is a real era, so no wins must not print as 0.
    if (wonEras.empty()) std::fprintf(out, "median_era_won: -\n");
    else std::fprintf(out, "median_era_won: %.1f\n", Median(wonEras));
    std::fprintf(out, "mean_techs: %.1f\n", Mean(all([](const GameResult& g) { return g.techs; })));
    std::fprintf(out, "median_techs: %.1f\n", Median(all([](const GameResult& g) { return g.techs; })));
    // With no game won, the means from here to the skill uses print 0.0, so they have to be read
    // together with the wins line.
    std::fprintf(out, "mean_food_production_won: %.1f\n", Mean(won([](const GameResult& g) { return g.foodProduction; })));
    std::fprintf(out, "mean_industry_production_won: %.1f\n",
                 Mean(won([](const GameResult& g) { return g.industryProduction; })));
    std::fprintf(out, "mean_culture_production_won: %.1f\n",
                 Mean(won([](const GameResult& g) { return g.cultureProduction; })));
    std::fprintf(out, "mean_combines_won: %.1f\n", Mean(won([](const GameResult& g) { return g.combineCount; })));
    std::fprintf(out, "mean_wonders_won: %.1f\n", Mean(won([](const GameResult& g) { return g.wonderBuild; })));
    std::fprintf(out, "mean_beasts_won: %.1f\n", Mean(won([](const GameResult& g) { return g.monsterKill; })));
    std::fprintf(out, "mean_wars_won: %.1f\n", Mean(won([](const GameResult& g) { return g.wars; })));
    std::fprintf(out, "mean_bombs_won: %.1f\n", Mean(won([](const GameResult& g) { return g.nuclearBomb; })));
    std::fprintf(out, "mean_skill_uses_won: %.1f\n", Mean(won([](const GameResult& g) { return g.skillUses; })));
    std::fprintf(out, "refused_drops: %d\n",
                 std::accumulate(games.begin(), games.end(), 0,
                                 [](int s, const GameResult& g) { return s + g.refusedDrops; }));
    int checks = 0, failures = 0, eras = 0, flying = 0;
    for (const GameResult& g : games) {
        checks += g.saveChecks;
        failures += g.saveCheckFailures;
        // Joined by OR and not added: two games that both covered era 1 still give 2.
        eras |= g.saveEras;
        flying += g.saveFlying;
    }
    // Left out altogether when no check was made, so a reader of this output cannot count on these
    // lines.
    if (checks > 0) {
        std::string covered;
        // Stops at bit 30, the highest that 1 << e can set without reaching the sign bit of a
        // 32-bit int. A mask of 5 comes out as "0,2".
        for (int e = 0; e < 31; ++e)
            if (eras & (1 << e)) covered += (covered.empty() ? "" : ",") + std::to_string(e);
        std::fprintf(out, "save_checks: %d\n", checks);
        std::fprintf(out, "save_checks_with_amounts_in_flight: %d\n", flying);
        std::fprintf(out, "save_check_eras: %s\n", covered.c_str());
        std::fprintf(out, "save_check_differences: %d\n", failures);
    }
    std::fprintf(out, "seconds: %.1f\n", seconds);
}

}  // namespace bot
