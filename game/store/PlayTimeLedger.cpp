#include "game/store/PlayTimeLedger.h"

#include <algorithm>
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

void PlayTimeLedger::Load() {
    day_.clear();
    seconds_ = 0;
    std::error_code ec;
    if (!std::filesystem::exists(path_, ec)) return;
    std::ifstream in(path_, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    nlohmann::json root = engine::ParseOutsideJson(text.str());
    if (root.is_discarded() || !root.is_object() || !root.contains("day") || !root["day"].is_string() ||
        !root.contains("seconds") || !root["seconds"].is_number_integer() || root["seconds"].get<int64_t>() < 0) {
        Log::Warning("[PlayTime] " + path_ + " cannot be read; counting today's play from zero");
        return;
    }
    day_ = root["day"].get<std::string>();
    seconds_ = root["seconds"].get<int64_t>();
}

bool PlayTimeLedger::Save() {
    nlohmann::json root{{"day", day_}, {"seconds", seconds_}};
    std::string error;
    if (!engine::WriteFileAtomically(path_, root.dump(2) + "\n", error)) {
        Log::Warning("[PlayTime] " + error);
        return false;
    }
    return true;
}

int64_t PlayTimeLedger::PlayedOn(int64_t now) const { return PlayClock::DayName(now) == day_ ? seconds_ : 0; }

void PlayTimeLedger::Add(int64_t from, int64_t to) {
    if (to <= from) return;
    int64_t dayStart = PlayClock::Day(to) * PlayClock::kSecondsPerDay;
    std::string day = PlayClock::DayName(to);
    if (day != day_) {
        day_ = day;
        seconds_ = 0;
    }
    seconds_ += to - std::max(from, dayStart);
}

}  // namespace game
