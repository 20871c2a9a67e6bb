#include "ParallelRunner.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>

#include "engine/prefs/PrefStore.h"
#include "game/GameServices.h"

namespace bot {

namespace {

namespace fs = std::filesystem;

const char* const kEndings[] = {"won", "starved", "turn limit", "stuck", "no scene", "lost child"};

int EndingIndex(const std::string& ending) {
    for (int i = 0; i < static_cast<int>(std::size(kEndings)); ++i)
        if (ending == kEndings[i]) return i;
    return static_cast<int>(std::size(kEndings)) - 1;
}

// Every number of a result, in one fixed order for both directions.
template <typename R, typename F>
void Fields(R& r, F&& f) {
    f(r.turns), f(r.year), f(r.era), f(r.techs), f(r.food), f(r.culture), f(r.industry);
    f(r.foodProduction), f(r.industryProduction), f(r.cultureProduction), f(r.combineCount), f(r.wonderBuild);
    f(r.monsterKill), f(r.wars), f(r.nuclearBomb), f(r.skillUses), f(r.heroesTaken), f(r.heroesUsed), f(r.refusedDrops);
    f(r.frames), f(r.fixedSteps), f(r.saveChecks), f(r.saveCheckFailures), f(r.saveEras), f(r.saveFlying);
}

}  // namespace

GameResult ParallelRunner::PlayHere(const GameSettings& settings, const std::string& folder) {
    fs::create_directories(folder);
    ::setenv("EPOCHS_DATA_DIR", folder.c_str(), 1);
    engine::PrefStore store((fs::path(folder) / "prefs.json").string());
    game::GameServices services(store);
    // A player who has started the game before, finished both guides and plays in English.
    game::GamePrefs& prefs = services.prefs;
    prefs.SetInt("firstOpen", 1);
    prefs.SetInt("english", 1);
    prefs.SetInt("finishGuide", 1);
    prefs.SetInt("finishHardGuide", 1);
    prefs.SetInt("canHard", 1);
    BotGame game(settings, services);
    return game.Play();
}

std::string ParallelRunner::Encode(const GameResult& r) {
    std::ostringstream out;
    out << r.seed << ' ' << EndingIndex(r.ending);
    Fields(r, [&](const auto& v) { out << ' ' << v; });
    return out.str();
}

bool ParallelRunner::Decode(const std::string& line, GameResult& r) {
    std::istringstream in(line);
    int ending = 0;
    if (!(in >> r.seed >> ending) || ending < 0 || ending >= static_cast<int>(std::size(kEndings))) return false;
    r.ending = kEndings[ending];
    r.won = r.ending == "won";
    bool ok = true;
    Fields(r, [&](auto& v) { ok = ok && static_cast<bool>(in >> v); });
    return ok;
}

std::vector<GameResult> ParallelRunner::Run(const std::vector<GameSettings>& games, int jobs,
                                            const std::string& folder,
                                            const std::function<void(int, const GameResult&)>& onDone) {
    std::vector<GameResult> results(games.size());
    auto gameFolder = [&](size_t i) { return (fs::path(folder) / ("game" + std::to_string(i))).string(); };
    if (jobs <= 1) {
        for (size_t i = 0; i < games.size(); ++i) {
            results[i] = PlayHere(games[i], gameFolder(i));
            onDone(static_cast<int>(i), results[i]);
        }
        return results;
    }
    struct Child {
        size_t index;
        int fd;
    };
    std::map<pid_t, Child> running;
    std::vector<bool> done(games.size(), false);
    size_t next = 0, reported = 0;
    auto lost = [&](size_t i) {
        GameResult r;
        r.seed = games[i].seed;
        r.ending = "lost child";
        return r;
    };
    while (reported < games.size()) {
        while (next < games.size() && static_cast<int>(running.size()) < jobs) {
            int fds[2];
            if (::pipe(fds) != 0) {
                results[next] = lost(next);
                done[next++] = true;
                continue;
            }
            std::fflush(nullptr);
            pid_t pid = ::fork();
            if (pid == 0) {
                ::close(fds[0]);
                std::string line = Encode(PlayHere(games[next], gameFolder(next))) + "\n";
                ssize_t unused = ::write(fds[1], line.data(), line.size());
                (void)unused;
                ::close(fds[1]);
                ::_exit(0);
            }
            ::close(fds[1]);
            if (pid < 0) {
                ::close(fds[0]);
                results[next] = lost(next);
                done[next++] = true;
                continue;
            }
            running[pid] = {next++, fds[0]};
        }
        if (!running.empty()) {
            int status = 0;
            pid_t pid = ::wait(&status);
            auto it = running.find(pid);
            if (it != running.end()) {
                std::string text;
                char buffer[512];
                ssize_t n;
                while ((n = ::read(it->second.fd, buffer, sizeof buffer)) > 0) text.append(buffer, n);
                ::close(it->second.fd);
                size_t i = it->second.index;
                if (!Decode(text, results[i])) results[i] = lost(i);
                done[i] = true;
                running.erase(it);
            }
        }
        while (reported < games.size() && done[reported]) {
            onDone(static_cast<int>(reported), results[reported]);
            ++reported;
        }
    }
    return results;
}

}  // namespace bot
