#include "game/store/PlayTimeLedger.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/OutsideJson.h"
#include "engine/files/AtomicFile.h"
#include "game/store/PlayClock.h"

namespace game {

using engine::Log;

namespace {

// Mixed into the check, so that a hand-written file with a plain hash of its
// numbers does not pass. A check against edits by hand, not a secret.
constexpr const char* kCheckSalt = "Epochs play-time ledger 1";

// 64-bit FNV-1a.
uint64_t Fnv1a(const std::string& text) {
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

// Whether a is a later ledger than b: a later day, or the same day with more play.
bool Later(const std::string& dayA, int64_t secondsA, const std::string& dayB, int64_t secondsB) {
    return dayA != dayB ? dayA > dayB : secondsA > secondsB;
}

}  // namespace

PlayTimeLedger::PlayTimeLedger(std::string path)
    : path_(std::move(path)),
      copyPath_((std::filesystem::path(path_).parent_path() / kCopyFileName).string()) {}

std::string PlayTimeLedger::Check(const Entry& entry) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx",
                  static_cast<unsigned long long>(Fnv1a(std::string(kCheckSalt) + "|" + entry.day + "|" +
                                                        std::to_string(entry.seconds) + "|" +
                                                        std::to_string(entry.until))));
    return text;
}

bool PlayTimeLedger::Read(const std::string& path, bool checkRequired, Entry& entry) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return true;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    nlohmann::json root = engine::ParseOutsideJson(text.str());
    const auto integer = [&](const char* key) {
        return root.contains(key) && root[key].is_number_integer() && root[key].get<int64_t>() >= 0;
    };
    if (root.is_discarded() || !root.is_object() || !root.contains("day") || !root["day"].is_string() ||
        !integer("seconds") || (root.contains("until") && !integer("until"))) {
        Log::Warning("[PlayTime] " + path + " cannot be read; it is left out of today's count");
        return false;
    }
    Entry read;
    read.day = root["day"].get<std::string>();
    read.seconds = root["seconds"].get<int64_t>();
    // Files of earlier versions name no time: the day's start.
    read.until = root.contains("until") ? root["until"].get<int64_t>() : 0;
    const bool checked = root.contains("check") && root["check"].is_string();
    if ((checkRequired || root.contains("check")) && (!checked || root["check"].get<std::string>() != Check(read))) {
        Log::Warning("[PlayTime] " + path + " does not match its check; it is left out of today's count");
        return false;
    }
    entry = read;
    return true;
}

void PlayTimeLedger::Load() {
    day_.clear();
    seconds_ = 0;
    until_ = 0;
    // The ledger of earlier versions had no check; its copy always has one.
    Entry entries[2];
    Read(path_, false, entries[0]);
    Read(copyPath_, true, entries[1]);
    for (const Entry& e : entries) {
        if (e.day.empty()) continue;
        if (day_.empty() || Later(e.day, e.seconds, day_, seconds_)) {
            day_ = e.day;
            seconds_ = e.seconds;
        }
        until_ = std::max(until_, e.until);
    }
}

bool PlayTimeLedger::Save() {
    Entry entry{day_, seconds_, until_};
    nlohmann::json root{{"day", day_}, {"seconds", seconds_}, {"until", until_}, {"check", Check(entry)}};
    const std::string text = root.dump(2) + "\n";
    bool saved = true;
    for (const std::string& path : {path_, copyPath_}) {
        std::string error;
        if (!engine::WriteFileAtomically(path, text, error)) {
            Log::Warning("[PlayTime] " + error);
            saved = false;
        }
    }
    return saved;
}

int64_t PlayTimeLedger::PlayedOn(int64_t now) const {
    // A wall clock behind the ledger's day is still that day: setting it back gives no time.
    return PlayClock::DayName(now) <= day_ ? seconds_ : 0;
}

void PlayTimeLedger::Forget() {
    day_.clear();
    seconds_ = 0;
    until_ = 0;
}

void PlayTimeLedger::Add(int64_t seconds, int64_t now) {
    if (seconds <= 0) return;
    const std::string day = PlayClock::DayName(now);
    if (day > day_) {
        day_ = day;
        seconds_ = std::min(seconds, now - PlayClock::Day(now) * PlayClock::kSecondsPerDay);
    } else {
        seconds_ += seconds;
    }
    until_ = std::max(until_, now);
}

}  // namespace game
