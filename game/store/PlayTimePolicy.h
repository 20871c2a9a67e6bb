#pragma once
// The local store's play-time limit, as parents set it in "playtime.json" in
// the data folder: the hours of the day when play is allowed, the minutes of
// play a day, and the player's age against a minimum. Without the file (or
// with "enabled": false) play is never limited. A pure rule: given the local
// time and the seconds already played today it names the compliance code.
//
//   {"enabled": true, "allowedHours": {"from": 8, "to": 21},
//    "minutesPerDay": 60, "age": 12, "minimumAge": 8}
//
// Every member but "enabled" may be left out, which lifts that limit. Hours
// run from "from":00 up to "to":00; "from" > "to" spans midnight; equal hours
// allow the whole day.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace game {

class PlayTimePolicy {
public:
    static constexpr const char* kFileName = "playtime.json";
    // Compliance codes the policy answers with.
    static constexpr int kAllowed = 500;
    static constexpr int kOutsideHours = 1030;
    static constexpr int kTimeUsedUp = 1050;
    static constexpr int kUnderAge = 1100;

    bool enabled = false;
    std::optional<int> fromHour, toHour;  // both or neither
    std::optional<int> minutesPerDay;
    std::optional<int> age, minimumAge;

    // The policy from the file's text; false with a one-line reason for text
    // that is not such an object (the caller then plays without limits).
    static bool Parse(const std::string& text, PlayTimePolicy& policy, std::string& error);
    // The code for playing now (local seconds) with playedToday seconds already played today.
    int Evaluate(int64_t now, int64_t playedToday) const;
    // While Evaluate gives kAllowed: seconds until it will not (the allowance
    // runs out or the hours end), or nothing when play is unlimited.
    std::optional<int64_t> SecondsLeft(int64_t now, int64_t playedToday) const;

private:
    bool InHours(int hour) const;
};

}  // namespace game
