#pragma once
// The seconds played on the current day, kept across runs in two files of the
// data folder, "playtime-used.json" and its copy "store-state.json"
// ({"day": "2026-12-24", "seconds": 95, "until": <local seconds>, "check": "…"}),
// so that deleting one of them does not give a fresh allowance. Each carries
// a check of its content; the later day, then the larger count, of the copies
// that read well wins. A new day starts from zero; a wall clock set behind the
// ledger's day counts onto that day, so turning the clock back never gives
// time. Missing files read as nothing played; a damaged one is logged once and
// left out (a limit that cannot be read never locks the game). Writes are
// atomic. Not thread-safe: its owner locks.
#include <cstdint>
#include <string>

namespace game {

class PlayTimeLedger {
public:
    static constexpr const char* kFileName = "playtime-used.json";
    static constexpr const char* kCopyFileName = "store-state.json";

    // path is the ledger's file; its copy lives beside it.
    explicit PlayTimeLedger(std::string path);

    // Reads both files.
    void Load();
    // Writes both files now; false (logged) when either cannot be written.
    bool Save();
    // Seconds played on the day of now (the ledger's own day when now is before it).
    int64_t PlayedOn(int64_t now) const;
    // The latest local time counted so far (0 when nothing was).
    int64_t Until() const { return until_; }
    // Drops the count: nothing played, nothing counted (the files keep it until Save).
    void Forget();
    // Counts seconds of play that ended at now (local seconds): on a new day
    // only the part after its midnight counts.
    void Add(int64_t seconds, int64_t now);

private:
    struct Entry {
        std::string day;  // "2026-12-24"; empty when nothing was counted
        int64_t seconds = 0;
        int64_t until = 0;
    };
    // The entry of one file; false (logged) when it exists but cannot be read.
    static bool Read(const std::string& path, bool checkRequired, Entry& entry);
    static std::string Check(const Entry& entry);

    std::string path_;
    std::string copyPath_;
    std::string day_;
    int64_t seconds_ = 0;
    int64_t until_ = 0;
};

}  // namespace game
