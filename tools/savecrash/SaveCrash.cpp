// Stress proof of the durable save write against real process crashes: a
// child process writes saves in a loop on the real file system and reports
// each write that returned; the parent kills it with SIGKILL at a random
// moment, then reads the files as the game does (primary, then backup) and
// checks that it finds complete slots no older than the last write that
// returned and no newer than the one in progress. The next child starts from
// whatever the kill left behind.
//
// Usage: savecrash [trials (default 10000)] [jobs (default 2)] [directory]
// Prints its figures last as "name: value" lines; exits 1 on any bad state.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "game/saves/SaveFileStore.h"

namespace {

using game::SaveData;
using game::SaveFileStore;

// Table sizes of a fixed test game (7 eras, 30 technologies, 20 skills,
// 10 heroes), so the proof does not depend on the shipped tables.
const game::SaveDataLimits kLimits(7, 30, 20, 10);

SaveFileStore::Validator Validator() {
    return [](std::vector<SaveData>& slots) { kLimits.Validate(slots); };
}

// A valid game slot that carries its generation in two members.
SaveData GameSlot(int generation) {
    SaveData s;
    s.exist = true;
    s.difficulty = 2;
    s.age = "远古时代";
    s.year = "公元前4000年";
    s.time = "2024/1/2 3:04:05";
    s.Scoreturn = generation;
    s.food = generation;
    s.limits = std::vector<int>(8, 6);
    s.lows = std::vector<int>(8, 1);
    s.gailv = std::vector<int>{0, 3, 3, 3, 0, 1, 0, 0};
    s.pool = std::vector<int>{1, 2, 3, 1, 2, 3, 5, 1, 2, 3};
    s.skillCounts = std::vector<int>(20, generation % 7);
    s.hightLimit = 5;
    s.wideLimit = 5;
    s.speed = 2;
    s.blockDatas = std::vector<std::optional<game::BlockData>>{};
    for (int i = 0; i < 25; ++i) s.blockDatas->push_back(game::BlockData{1 + i % 3, 1, 1 + i % 5, i, 2, i % 5, i / 5});
    return s;
}

std::vector<SaveData> Slots(int generation) {
    return {GameSlot(generation), GameSlot(generation), SaveData{}};
}

// What the game finds: the generation, or -1 for nothing, -2 for a mixture.
int ReadGeneration(const std::string& path, bool* fromBackup) {
    SaveFileStore store(path, Validator());
    std::vector<SaveData> slots;
    std::exception_ptr error;
    *fromBackup = false;
    if (!store.TryRead(path, slots, error)) {
        if (!store.TryRead(path + ".bak", slots, error)) return -1;
        *fromBackup = true;
    }
    if (!slots[0].exist) return 0;
    if (slots[0].Scoreturn != slots[1].Scoreturn || slots[0].food != slots[0].Scoreturn) return -2;
    return slots[0].Scoreturn;
}

// The child: writes generation after generation, acknowledging each.
[[noreturn]] void WriteForever(const std::string& path, int start, int ackFd) {
    SaveFileStore store(path, Validator());
    for (int generation = start + 1;; ++generation) {
        std::vector<SaveData> slots = Slots(generation);
        store.Write(slots);
        if (write(ackFd, &generation, sizeof(generation)) != sizeof(generation)) _exit(3);
    }
}

struct Figures {
    long trials = 0;
    long killedBeforeFirstWrite = 0;
    long killedAfterAWrite = 0;
    long readFromBackup = 0;
    long lost = 0;
    long older = 0;
    long newerThanInProgress = 0;
    long mixed = 0;
    long leftoverFiles = 0;
    long maxGeneration = 0;
    char states[64][48] = {};  // distinct directory states seen, as file-kind sets
    int stateCount = 0;
};

// The kinds of file a directory holds after a kill, e.g. "bak+previous+tmp".
std::string DirectoryState(const std::string& dir, long* leftovers) {
    std::set<std::string> kinds;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        if (name == "save.json") {
            kinds.insert("primary");
        } else if (name == "save.json.bak") {
            kinds.insert("bak");
        } else if (name == "save.json.tmp") {
            kinds.insert("tmp");
        } else {
            std::size_t dash = name.rfind('-');
            std::string kind = name.substr(0, dash);
            kind = kind.substr(kind.rfind('.') + 1);
            kinds.insert(kind);
            // Stray copies are kept by the store for the player; the stress
            // run clears them so the directory stays small.
            std::filesystem::remove(entry.path());
            ++*leftovers;
        }
    }
    std::string text;
    for (const std::string& k : kinds) text += (text.empty() ? "" : "+") + k;
    return text.empty() ? "empty" : text;
}

void RunWorker(long trials, const std::string& dir, unsigned seed, Figures& f) {
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/save.json";
    // Calibrate: the kill delay spans about two writes.
    auto t0 = std::chrono::steady_clock::now();
    {
        SaveFileStore store(path, Validator());
        for (int g = 1; g <= 10; ++g) {
            std::vector<SaveData> slots = Slots(g);
            store.Write(slots);
        }
    }
    double writeUs = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() / 10;
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayUs(0, std::max(200, static_cast<int>(writeUs * 2.5)));
    bool fromBackup = false;
    int current = ReadGeneration(path, &fromBackup);
    std::set<std::string> seen;
    for (long t = 0; t < trials; ++t) {
        int pipeFds[2];
        if (pipe(pipeFds) != 0) std::exit(2);
        pid_t child = fork();
        if (child == 0) {
            close(pipeFds[0]);
            WriteForever(path, current, pipeFds[1]);
        }
        close(pipeFds[1]);
        usleep(static_cast<useconds_t>(delayUs(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        int acked = current;
        int generation = 0;
        while (read(pipeFds[0], &generation, sizeof(generation)) == sizeof(generation)) acked = generation;
        close(pipeFds[0]);
        ++f.trials;
        (acked == current ? f.killedBeforeFirstWrite : f.killedAfterAWrite)++;

        seen.insert(DirectoryState(dir, &f.leftoverFiles));
        int found = ReadGeneration(path, &fromBackup);
        f.readFromBackup += fromBackup;
        if (found == -1) {
            ++f.lost;
        } else if (found == -2) {
            ++f.mixed;
        } else if (found < acked) {
            ++f.older;
        } else if (found > acked + 1) {
            ++f.newerThanInProgress;
        }
        if (found < 0) {
            std::fprintf(stderr, "trial %ld: found %d after acknowledged %d\n", t, found, acked);
            found = acked;  // carry on from what the child last reported
        }
        current = found;
        f.maxGeneration = std::max<long>(f.maxGeneration, current);
    }
    for (const std::string& s : seen) {
        if (f.stateCount >= 64) break;
        std::snprintf(f.states[f.stateCount++], sizeof(f.states[0]), "%s", s.c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    long trials = argc > 1 ? std::atol(argv[1]) : 10000;
    int jobs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 2;
    std::string base = argc > 3 ? argv[3] : "";
    bool madeBase = false;
    if (base.empty()) {
        char pattern[] = "/tmp/epochs-savecrash-XXXXXX";
        if (!mkdtemp(pattern)) return 2;
        base = pattern;
        madeBase = true;
    }
    auto start = std::chrono::steady_clock::now();

    // One worker process per job, each in its own directory, reporting its
    // figures through a pipe (workers fork children; they start no threads).
    std::vector<std::pair<pid_t, int>> workers;
    for (int j = 0; j < jobs; ++j) {
        long share = trials / jobs + (j < trials % jobs ? 1 : 0);
        int fds[2];
        if (pipe(fds) != 0) return 2;
        pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            Figures f;
            RunWorker(share, base + "/job" + std::to_string(j) + "/demo-v1", 12345u + j, f);
            ssize_t n = write(fds[1], &f, sizeof(f));
            _exit(n == sizeof(f) ? 0 : 3);
        }
        close(fds[1]);
        workers.push_back({pid, fds[0]});
    }
    Figures total;
    std::set<std::string> states;
    bool workerFailed = false;
    for (auto [pid, fd] : workers) {
        Figures f;
        std::size_t got = 0;
        while (got < sizeof(f)) {
            ssize_t n = read(fd, reinterpret_cast<char*>(&f) + got, sizeof(f) - got);
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        close(fd);
        int status = 0;
        waitpid(pid, &status, 0);
        if (got != sizeof(f) || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            workerFailed = true;
            continue;
        }
        total.trials += f.trials;
        total.killedBeforeFirstWrite += f.killedBeforeFirstWrite;
        total.killedAfterAWrite += f.killedAfterAWrite;
        total.readFromBackup += f.readFromBackup;
        total.lost += f.lost;
        total.older += f.older;
        total.newerThanInProgress += f.newerThanInProgress;
        total.mixed += f.mixed;
        total.leftoverFiles += f.leftoverFiles;
        total.maxGeneration += f.maxGeneration;
        for (int i = 0; i < f.stateCount; ++i) states.insert(f.states[i]);
    }
    if (madeBase) std::filesystem::remove_all(base);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::string stateList;
    for (const std::string& s : states) stateList += (stateList.empty() ? "" : ", ") + s;
    std::printf("directory states after a kill: %s\n", stateList.c_str());
    std::printf("trials: %ld\n", total.trials);
    std::printf("jobs: %d\n", jobs);
    std::printf("final generations, summed over jobs: %ld\n", total.maxGeneration);
    std::printf("kills before the child's first completed write: %ld\n", total.killedBeforeFirstWrite);
    std::printf("kills after a completed write: %ld\n", total.killedAfterAWrite);
    std::printf("distinct directory states: %zu\n", states.size());
    std::printf("reads served by the backup: %ld\n", total.readFromBackup);
    std::printf("stray copies left by kills: %ld\n", total.leftoverFiles);
    std::printf("lost states: %ld\n", total.lost);
    std::printf("mixed states: %ld\n", total.mixed);
    std::printf("older than the last completed write: %ld\n", total.older);
    std::printf("newer than the write in progress: %ld\n", total.newerThanInProgress);
    std::printf("seconds: %.1f\n", seconds);
    bool bad = workerFailed || total.lost || total.mixed || total.older || total.newerThanInProgress;
    return bad ? 1 : 0;
}
