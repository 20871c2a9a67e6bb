#pragma once
// The seconds played on the current day, kept across runs in
// "playtime-used.json" in the data folder ({"day": "2026-12-24", "seconds": 95}).
// A new day starts from zero. A missing file reads as nothing played; a
// damaged one is logged once and read the same (a limit that cannot be read
// never locks the game). Writes are atomic. Not thread-safe: its owner locks.
#include <cstdint>
#include <string>

namespace game {

class PlayTimeLedger {
public:
    static constexpr const char* kFileName = "playtime-used.json";

    explicit PlayTimeLedger(std::string path) : path_(std::move(path)) {}

    // Reads the file.
    void Load();
    // Writes the file now; false (logged) when it cannot be written.
    bool Save();
    // Seconds played on the day of now.
    int64_t PlayedOn(int64_t now) const;
    // Counts the play from from to to (local seconds); play that crosses
    // midnight counts only its part on the later day.
    void Add(int64_t from, int64_t to);

private:
    std::string path_;
    std::string day_;
    int64_t seconds_ = 0;
};

}  // namespace game
