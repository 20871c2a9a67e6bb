// Benchmark of the durable save write: one three-slot write over a readable
// primary (with a backup in place), beside two floors measured in the same
// run on the same file system:
//   - the protocol floor: the same writes, fsyncs, links and renames issued
//     as bare system calls on prepared bytes (goal: ours at most 1.2x);
//   - the bare durable replace: write, fsync, rename, directory fsync, which
//     shows what keeping the backup costs on top.
// The three are interleaved round by round so drift hits them alike.
//
// Usage: savebench [rounds (default 200)] [directory]
// Prints its figures last as "name: value" lines.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/saves/SaveFileStore.h"

namespace {

using game::SaveData;
using game::SaveFileStore;
using Clock = std::chrono::steady_clock;

// Table sizes of a fixed test game (7 eras, 30 technologies, 20 skills, 10 heroes).
const game::SaveDataLimits kLimits(7, 30, 20, 10);

// A full slot: a 10 x 10 board with every cell filled, lists of real length.
SaveData FullSlot(int seed) {
    SaveData s;
    s.exist = true;
    s.difficulty = 3;
    s.hard = 1;
    s.age = "工业时代";
    s.year = "公元1850年";
    s.time = "2024/1/2 3:04:05";
    s.Scoreturn = 400 + seed;
    s.ScoreAge = 4;
    s.nowAge = 4;
    s.nowTech = 20;
    s.unlockTechs = std::vector<int>(20);
    for (int i = 0; i < 20; ++i) (*s.unlockTechs)[i] = i;
    s.limits = std::vector<int>(8, 6);
    s.lows = std::vector<int>{1, 2, 2, 2, 1, 1, 1, 1};
    s.gailv = std::vector<int>{0, 30, 30, 30, 2, 5, 2, 1};
    s.pool = std::vector<int>(100);
    for (int i = 0; i < 100; ++i) (*s.pool)[i] = 1 + i % 7;
    s.poolNumber = 37;
    s.skillCounts = std::vector<int>(20, seed % 9);
    s.hightLimit = 10;
    s.wideLimit = 10;
    s.speed = 4;
    s.blockDatas = std::vector<std::optional<game::BlockData>>{};
    for (int i = 0; i < 100; ++i)
        s.blockDatas->push_back(game::BlockData{1 + i % 3, 1 + i % 4, 1 + i % 5, 100 * i + seed, 2, i % 10, i / 10});
    s.food = 1000 + seed;
    s.skillNumbers = std::vector<int>{1, 2, 3, 4, 5};
    s.heroNumbers = std::vector<int>{1, 2};
    s.canPickHeros = std::vector<int>{3, 4};
    s.showedHeros = std::vector<int>{1, 2, 3, 4};
    return s;
}

std::vector<SaveData> Slots(int seed) { return {FullSlot(seed), FullSlot(seed + 1), FullSlot(seed + 2)}; }

void Check(bool ok, const char* what) {
    if (!ok) {
        std::perror(what);
        std::exit(2);
    }
}

void WriteFileSynced(const std::string& path, const std::string& text) {
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    Check(fd >= 0, "open");
    Check(write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()), "write");
    Check(fsync(fd) == 0, "fsync");
    Check(close(fd) == 0, "close");
}

void SyncDirectory(const std::string& dir) {
    int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    Check(fd >= 0 && fsync(fd) == 0, "fsync dir");
    close(fd);
}

std::string ReadFile(const std::string& path) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    Check(fd >= 0, "open read");
    std::string text;
    char buffer[64 * 1024];
    for (ssize_t n; (n = read(fd, buffer, sizeof(buffer))) > 0;) text.append(buffer, n);
    close(fd);
    return text;
}

// The store's sequence over a readable primary with a backup, as bare calls.
void ProtocolFloor(const std::string& dir, const std::string& text, int round) {
    const std::string path = dir + "/save.json";
    const std::string id = std::to_string(1000000 + round);
    WriteFileSynced(path + ".tmp", text);
    struct stat st;
    Check(stat(path.c_str(), &st) == 0, "stat");
    std::string old = ReadFile(path);  // the store reads the primary to judge it
    Check(!old.empty(), "read");
    Check(link(path.c_str(), (path + ".previous-" + id).c_str()) == 0, "link");
    SyncDirectory(dir);
    Check(link(path.c_str(), (path + ".replaced-" + id).c_str()) == 0, "link side");
    Check(rename((path + ".tmp").c_str(), path.c_str()) == 0, "rename");
    Check(unlink((path + ".replaced-" + id).c_str()) == 0, "unlink");
    SyncDirectory(dir);
    Check(link((path + ".bak").c_str(), (path + ".bak.replaced-" + id).c_str()) == 0, "link bak");
    Check(rename((path + ".previous-" + id).c_str(), (path + ".bak").c_str()) == 0, "rename bak");
    Check(unlink((path + ".bak.replaced-" + id).c_str()) == 0, "unlink bak");
    SyncDirectory(dir);
}

void BareReplace(const std::string& dir, const std::string& text) {
    const std::string path = dir + "/save.json";
    WriteFileSynced(path + ".tmp", text);
    Check(rename((path + ".tmp").c_str(), path.c_str()) == 0, "rename");
    SyncDirectory(dir);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = argc > 1 ? std::max(3, std::atoi(argv[1])) : 200;
    std::string base = argc > 2 ? argv[2] : "";
    bool madeBase = false;
    if (base.empty()) {
        char pattern[] = "/tmp/epochs-savebench-XXXXXX";
        if (!mkdtemp(pattern)) return 2;
        base = pattern;
        madeBase = true;
    }
    const std::string storeDir = base + "/store", floorDir = base + "/floor", bareDir = base + "/bare";
    for (const std::string& d : {storeDir, floorDir, bareDir}) std::filesystem::create_directories(d);

    SaveFileStore store(storeDir + "/save.json", [](std::vector<SaveData>& s) { kLimits.Validate(s); });
    std::vector<std::vector<SaveData>> documents = {Slots(1), Slots(2)};
    const std::string text = SaveFileStore::Serialize(documents[0]);
    // Start each with a readable primary and a backup.
    for (int i = 0; i < 2; ++i) store.Write(documents[i]);
    WriteFileSynced(floorDir + "/save.json", text);
    WriteFileSynced(floorDir + "/save.json.bak", text);
    WriteFileSynced(bareDir + "/save.json", text);

    std::vector<double> ours, floor, bare;
    for (int r = 0; r < rounds; ++r) {
        auto t0 = Clock::now();
        store.Write(documents[r % 2]);
        auto t1 = Clock::now();
        ProtocolFloor(floorDir, text, r);
        auto t2 = Clock::now();
        BareReplace(bareDir, text);
        auto t3 = Clock::now();
        ours.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        floor.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
        bare.push_back(std::chrono::duration<double, std::milli>(t3 - t2).count());
    }
    if (madeBase) std::filesystem::remove_all(base);

    double o = Median(ours), f = Median(floor), b = Median(bare);
    std::printf("document bytes: %zu\n", text.size());
    std::printf("rounds: %d\n", rounds);
    std::printf("save write median ms: %.3f\n", o);
    std::printf("protocol floor median ms: %.3f\n", f);
    std::printf("bare durable replace median ms: %.3f\n", b);
    std::printf("ratio to protocol floor: %.3f\n", o / f);
    std::printf("ratio to bare durable replace: %.3f\n", o / b);
    std::printf("protocol floor goal met (<= 1.2): %s\n", o / f <= 1.2 ? "yes" : "no");
    return 0;
}
