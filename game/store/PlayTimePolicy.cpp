/*
 * Turns JSON text into play limits and judges a moment and a count of played seconds by them.
 * Parse fills a policy or refuses the whole text; Evaluate and SecondsLeft then only read it,
 * taking the clock and the count from the caller. Both work with hours modulo 24, so 24 and 0 are
 * the same midnight.
 */
#include "game/store/PlayTimePolicy.h"

#include <algorithm>

#include "engine/core/OutsideJson.h"
#include "game/store/PlayClock.h"

namespace game {
namespace {

// An int member in [low, high], or nothing when absent; false when present but wrong.
bool ReadInt(const nlohmann::json& root, const char* key, int low, int high, std::optional<int>& out,
             std::string& error) {
    if (!root.contains(key)) return true;
    const auto& v = root[key];
    // The range is tested at 64 bits, before the value is narrowed to int. A fraction such as 8.5
    // is refused, not rounded.
    if (!v.is_number_integer() || v.get<int64_t>() < low || v.get<int64_t>() > high) {
        error = std::string("\"") + key + "\" must be a whole number from " + std::to_string(low) + " to " +
                std::to_string(high);
        return false;
    }
    out = v.get<int>();
    return true;
}

}  // namespace

bool PlayTimePolicy::Parse(const std::string& text, PlayTimePolicy& policy, std::string& error) {
    nlohmann::json root = engine::ParseOutsideJson(text);
    if (root.is_discarded() || !root.is_object()) {
        error = "it is not a JSON object";
        return false;
    }
    // Filled apart and copied out only at the end, so a refused text leaves the caller's policy as
    // it was. Without "enabled" it stays disabled.
    PlayTimePolicy p;
    if (root.contains("enabled")) {
        if (!root["enabled"].is_boolean()) {
            error = "\"enabled\" must be true or false";
            return false;
        }
        p.enabled = root["enabled"].get<bool>();
    }
    if (root.contains("allowedHours")) {
        const auto& hours = root["allowedHours"];
        if (!hours.is_object() || !hours.contains("from") || !hours.contains("to")) {
            error = "\"allowedHours\" must be {\"from\": hour, \"to\": hour}";
            return false;
        }
        if (!ReadInt(hours, "from", 0, 24, p.fromHour, error) || !ReadInt(hours, "to", 0, 24, p.toHour, error))
            return false;
    }
    // A day has 1440 minutes; a larger allowance means no limit and is refused as a slip.
    if (!ReadInt(root, "minutesPerDay", 0, 1440, p.minutesPerDay, error)) return false;
    if (!ReadInt(root, "age", 0, 150, p.age, error) || !ReadInt(root, "minimumAge", 0, 150, p.minimumAge, error))
        return false;
    policy = p;
    return true;
}

bool PlayTimePolicy::InHours(int hour) const {
    if (!fromHour || !toHour) return true;
    int from = *fromHour % 24, to = *toHour % 24;
    // From 22 to 6, hour 23 passes the first half of the last test and hour 5 the second; hour 6
    // is already outside.
    if (from == to) return true;
    if (from < to) return hour >= from && hour < to;
    return hour >= from || hour < to;
}

int PlayTimePolicy::Evaluate(int64_t now, int64_t playedToday) const {
    if (!enabled) return kAllowed;
    // The order decides which code is given when several limits apply: age, then hours, then the
    // allowance. With 60 minutes a day, 3600 played seconds are already used up.
    if (age && minimumAge && *age < *minimumAge) return kUnderAge;
    if (!InHours(PlayClock::HourOfDay(now))) return kOutsideHours;
    if (minutesPerDay && playedToday >= static_cast<int64_t>(*minutesPerDay) * 60) return kTimeUsedUp;
    return kAllowed;
}

std::optional<int64_t> PlayTimePolicy::SecondsLeft(int64_t now, int64_t playedToday) const {
    if (!enabled) return std::nullopt;
    std::optional<int64_t> left;
    if (minutesPerDay) left = std::max<int64_t>(0, static_cast<int64_t>(*minutesPerDay) * 60 - playedToday);
    if (fromHour && toHour && *fromHour % 24 != *toHour % 24) {
        // Seconds to the next "to":00 from now.
        int64_t dayStart = PlayClock::Day(now) * PlayClock::kSecondsPerDay;
        int64_t end = dayStart + static_cast<int64_t>(*toHour % 24) * 3600;
        // At 23:00 with "to" 6, today's 6:00 is past, so the end is tomorrow's, 25200 seconds
        // away.
        if (end <= now) end += PlayClock::kSecondsPerDay;
        int64_t untilEnd = end - now;
        left = left ? std::min(*left, untilEnd) : untilEnd;
    }
    return left;
}

}  // namespace game
