/*
 * Plays a batch of bot games and returns their results in the order of the settings. Run deals the
 * games out in turn to forked workers; a worker plays them with PlayHere and writes an Encode line
 * for each, and the parent's poll loop reads these with Decode. When a worker ends early, the game
 * it was on is marked lost and a new worker takes the rest. The parent's results and done lists
 * decide what is reported, and a finished game waits there until those before it are done.
 */
#include "ParallelRunner.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>

#include "engine/prefs/PrefStore.h"
#include "game/GameServices.h"

namespace bot {

namespace {

namespace fs = std::filesystem;

// An ending crosses the pipe as its place in this list. The last entry doubles as the answer for
// an unknown ending, so new ones go before it.
const char* const kEndings[] = {"won", "starved", "turn limit", "stuck", "no scene", "lost child"};

int EndingIndex(const std::string& ending) {
    for (int i = 0; i < static_cast<int>(std::size(kEndings)); ++i)
        if (ending == kEndings[i]) return i;
    return static_cast<int>(std::size(kEndings)) - 1;
}

// Every number of a result, in one fixed order for both directions.
template <typename R, typename F>
void Fields(R& r, F&& f) {
    // Encode and Decode both go through here. A number left out would reach the parent as its
    // default when workers play, yet be right with one job.
    f(r.turns), f(r.year), f(r.era), f(r.techs), f(r.food), f(r.culture), f(r.industry);
    f(r.foodProduction), f(r.industryProduction), f(r.cultureProduction), f(r.combineCount), f(r.wonderBuild);
    f(r.monsterKill), f(r.wars), f(r.nuclearBomb), f(r.skillUses), f(r.heroesTaken), f(r.heroesUsed), f(r.refusedDrops);
    f(r.frames), f(r.fixedSteps), f(r.saveChecks), f(r.saveCheckFailures), f(r.saveEras), f(r.saveFlying);
}

}  // namespace

// Difficulties outside 1 to 4 take the nearest name. Games that share difficulty, seed and
// carelessness share a name, and so the same files.
std::string ParallelRunner::MovesName(const GameSettings& settings) {
    static const char* const kDifficulties[] = {"easy", "normal", "hard", "hell"};
    const int d = std::clamp(settings.difficulty, 1, 4);
    return std::string(kDifficulties[d - 1]) + "-seed" + std::to_string(settings.seed) +
           (settings.careless ? "-careless" : "");
}

// The environment variable belongs to the whole process, so games here must run one after another.
// The store is declared before the services and these before the game, so each outlives what is
// built on it.
GameResult ParallelRunner::PlayHere(const GameSettings& settings, const std::string& folder) {
    fs::create_directories(folder);
    ::setenv("EPOCHS_DATA_DIR", folder.c_str(), 1);
    engine::PrefStore store((fs::path(folder) / "prefs.json").string());
    game::GameServices services(store);
    game::MovePlayer::SeasonedPlayer(services.prefs);
    if (!settings.movesOut.empty()) {
        // The game's own move log writes the list; the final dump goes beside it.
        const std::string name = MovesName(settings);
        services.moveLog = std::make_unique<game::MoveLog>((fs::path(settings.movesOut) / (name + ".moves")).string());
        // Works on a copy, as the settings are the caller's; a final dump path already set there
        // gives way to this one.
        GameSettings withDump = settings;
        withDump.finalDump = (fs::path(settings.movesOut) / (name + ".json")).string();
        BotGame game(withDump, services);
        return game.Play();
    }
    BotGame game(settings, services);
    return game.Play();
}

// Decode reads word by word, so the board's text must hold no blanks, and an empty board goes out
// as "-". The won flag is not sent; Decode derives it from the ending.
std::string ParallelRunner::Encode(const GameResult& r) {
    std::ostringstream out;
    out << r.seed << ' ' << EndingIndex(r.ending);
    Fields(r, [&](const auto& v) { out << ' ' << v; });
    out << ' ' << (r.board.empty() ? "-" : r.board);
    return out.str();
}

// On false r may be partly filled, so the caller must not use it; Run overwrites it with a lost
// result.
bool ParallelRunner::Decode(const std::string& line, GameResult& r) {
    std::istringstream in(line);
    int ending = 0;
    if (!(in >> r.seed >> ending) || ending < 0 || ending >= static_cast<int>(std::size(kEndings))) return false;
    r.ending = kEndings[ending];
    r.won = r.ending == "won";
    bool ok = true;
    // After the first failed read ok stays false and the remaining fields are left alone.
    Fields(r, [&](auto& v) { ok = ok && static_cast<bool>(in >> v); });
    ok = ok && static_cast<bool>(in >> r.board);
    if (r.board == "-") r.board.clear();
    return ok;
}

std::vector<GameResult> ParallelRunner::Run(const std::vector<GameSettings>& games, int jobs,
                                            const std::string& folder,
                                            const std::function<void(int, const GameResult&)>& onDone) {
    std::vector<GameResult> results(games.size());
    auto gameFolder = [&](size_t i) { return (fs::path(folder) / ("game" + std::to_string(i))).string(); };
    // Takes 0 and negative counts too: further down, 0 would start no worker and a negative one
    // would become a huge size_t.
    if (jobs <= 1) {
        for (size_t i = 0; i < games.size(); ++i) {
            results[i] = PlayHere(games[i], gameFolder(i));
            onDone(static_cast<int>(i), results[i]);
        }
        return results;
    }
    // Each worker plays its share of the games one after another, as one job
    // does, and sends a line per game as it ends; what a process loads once
    // (the measured pictures, the libraries' set-up) then serves all its games.
    struct Worker {
        pid_t pid = -1;
        // Stays -1 when no worker could be started, which is how callers of start tell.
        int fd = -1;
        std::vector<size_t> games;  // in the order it plays them
        // Also the place in games of the one it is playing now.
        size_t reported = 0;        // how many of them have sent their line
        std::string pending;        // a line not yet complete
    };
    std::vector<bool> done(games.size(), false);
    // Keeps the seed, so the lost game can still be told from the others.
    auto lost = [&](size_t i) {
        GameResult r;
        r.seed = games[i].seed;
        r.ending = "lost child";
        results[i] = r;
        done[i] = true;
    };
    // When the pipe or the fork fails, the whole share is marked lost at once. The parent closes
    // its write end before another fork, so the child holds the last one and its end shows as end
    // of file. The child leaves by _exit, without running the parent's exit handlers.
    auto start = [&](std::vector<size_t> share) {
        Worker w;
        w.games = std::move(share);
        int fds[2];
        if (::pipe(fds) != 0) {
            for (size_t i : w.games) lost(i);
            return w;
        }
        // Text still in the stdio buffers would otherwise be copied into the child and could come
        // out twice.
        std::fflush(nullptr);
        pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            for (size_t i : w.games) {
                // The game's number goes first, so the parent can check that the line belongs to
                // the game it expects.
                std::string line = std::to_string(i) + " " + Encode(PlayHere(games[i], gameFolder(i))) + "\n";
                ssize_t unused = ::write(fds[1], line.data(), line.size());
                (void)unused;
            }
            ::close(fds[1]);
            ::_exit(0);
        }
        ::close(fds[1]);
        if (pid < 0) {
            ::close(fds[0]);
            for (size_t i : w.games) lost(i);
            return w;
        }
        w.pid = pid;
        w.fd = fds[0];
        return w;
    };
    const size_t workers = std::min(games.size(), static_cast<size_t>(jobs));
    std::vector<Worker> running;
    for (size_t k = 0; k < workers; ++k) {
        std::vector<size_t> share;
        // With 7 games and 3 workers the shares are 0, 3, 6, then 1, 4, then 2, 5, so early games
        // finish early and can be reported in order.
        for (size_t i = k; i < games.size(); i += workers) share.push_back(i);
        Worker w = start(std::move(share));
        if (w.fd >= 0) running.push_back(std::move(w));
    }
    size_t reported = 0;
    // If game 2 ends before game 0, it is held back until 0 and 1 are done.
    auto report = [&] {
        while (reported < games.size() && done[reported]) {
            onDone(static_cast<int>(reported), results[reported]);
            ++reported;
        }
    };
    while (!running.empty()) {
        std::vector<pollfd> polls;
        for (const Worker& w : running) polls.push_back({w.fd, POLLIN, 0});
        // Waits without a time limit; an interrupted wait is simply repeated with the same
        // workers.
        if (::poll(polls.data(), polls.size(), -1) < 0) continue;
        std::vector<Worker> next;
        for (size_t k = 0; k < running.size(); ++k) {
            Worker& w = running[k];
            // polls[k] belongs to running[k], so running stays as it is during the round and the
            // workers that go on are gathered in next.
            if (polls[k].revents == 0) {
                next.push_back(std::move(w));
                continue;
            }
            char buffer[512];
            ssize_t n = ::read(w.fd, buffer, sizeof buffer);
            if (n > 0) {
                w.pending.append(buffer, static_cast<size_t>(n));
                // One read may bring part of a line or several lines: whole ones are handled here,
                // and the remainder stays in pending for the next read.
                for (size_t end; (end = w.pending.find('\n')) != std::string::npos;) {
                    std::string line = w.pending.substr(0, end);
                    w.pending.erase(0, end + 1);
                    size_t i = w.reported < w.games.size() ? w.games[w.reported] : games.size();
                    size_t space = line.find(' ');
                    bool ok = i < games.size() && space != std::string::npos && line.substr(0, space) == std::to_string(i) &&
                              Decode(line.substr(space + 1), results[i]);
                    // A line that cannot be used still counts as its game's report, so the
                    // following lines stay matched to their games. Lines beyond the share are
                    // ignored.
                    if (i < games.size()) {
                        if (!ok) lost(i);
                        done[i] = true;
                        ++w.reported;
                    }
                }
                next.push_back(std::move(w));
                continue;
            }
            // The worker is gone: a game it did not finish is lost, and the
            // rest of its share goes to a new worker.
            ::close(w.fd);
            int status = 0;
            ::waitpid(w.pid, &status, 0);
            // The count of lines decides what is lost, not the exit status. With games 1, 4, 7, 10
            // and one line received, 4 is lost and 7 and 10 go on. Leaving out the lost game makes
            // every restart's share shorter, so a game that kills its worker cannot be retried for
            // ever.
            if (w.reported < w.games.size()) {
                lost(w.games[w.reported]);
                std::vector<size_t> rest(w.games.begin() + static_cast<long>(w.reported) + 1, w.games.end());
                if (!rest.empty()) {
                    Worker again = start(std::move(rest));
                    if (again.fd >= 0) next.push_back(std::move(again));
                }
            }
        }
        running = std::move(next);
        report();
    }
    // A game still without a result would hold up report, so it is marked lost and onDone gets
    // through to the last game.
    for (size_t i = 0; i < games.size(); ++i)
        if (!done[i]) lost(i);
    report();
    return results;
}

}  // namespace bot
