/*
 * Tests the play-time rules as plain calculations, with no store, file or thread. A policy is
 * parsed from JSON text, then asked for a code or for the seconds left at a given time and amount
 * already played. The last test covers the clock's day and hour functions, which put a time into
 * its calendar day.
 */
#include "game/store/PlayTimePolicy.h"

#include <gtest/gtest.h>

#include "game/store/PlayClock.h"

namespace {

using game::PlayClock;
using game::PlayTimePolicy;

// A time on one fixed day, since these cases depend on the hour and not on the date.
int64_t At(int hour, int minute = 0) { return PlayClock::LocalSeconds(2026, 12, 24, hour, minute, 0); }

// For texts that must be valid. A failed parse marks the test as failed but still returns the
// policy, so later checks may fail too.
PlayTimePolicy Parsed(const std::string& text) {
    PlayTimePolicy policy;
    std::string error;
    EXPECT_TRUE(PlayTimePolicy::Parse(text, policy, error)) << error;
    return policy;
}

// 500 means play is allowed, 1030 outside the hours, 1050 no minutes left and 1100 under age. When
// several limits apply, age comes first, then the hours, then the minutes: at 23:00 with 500
// seconds played against 120, the answer is 1030.
TEST(PlayTimePolicyTest, CodesForTheHoursTheMinutesAndTheAge) {
    const std::string limited =
        R"({"enabled": true, "allowedHours": {"from": 8, "to": 21}, "minutesPerDay": 2, "age": 12, "minimumAge": 8})";
    // now is the local time and played the seconds already used that day. The boundary rows matter
    // most: 119 of 120 seconds passes and 120 does not; 8:00 is inside the window and 21:00 is
    // outside.
    struct Case {
        const char* name;
        std::string policy;
        int64_t now;
        int64_t played;
        int code;
    } cases[] = {
        {"inside the hours with time left", limited, At(10), 119, 500},
        {"the allowance used to the second", limited, At(10), 120, 1050},
        {"the first minute of the window", limited, At(8), 0, 500},
        {"the window ends at its hour", limited, At(21), 0, 1030},
        {"before the window", limited, At(7, 59), 0, 1030},
        {"hours are checked before minutes", limited, At(23), 500, 1030},
        {"under age before anything else",
         R"({"enabled": true, "allowedHours": {"from": 8, "to": 21}, "age": 7, "minimumAge": 8})", At(23), 0, 1100},
        {"a window over midnight, late", R"({"enabled": true, "allowedHours": {"from": 20, "to": 2}})", At(23), 0, 500},
        {"a window over midnight, early", R"({"enabled": true, "allowedHours": {"from": 20, "to": 2}})", At(1), 0, 500},
        {"a window over midnight, midday", R"({"enabled": true, "allowedHours": {"from": 20, "to": 2}})", At(12), 0,
         1030},
        {"equal hours allow the whole day", R"({"enabled": true, "allowedHours": {"from": 9, "to": 9}})", At(3), 0, 500},
        {"an age without a minimum is no limit", R"({"enabled": true, "age": 3})", At(3), 0, 500},
        {"switched off", R"({"enabled": false, "minutesPerDay": 0, "age": 1, "minimumAge": 18})", At(3), 99999, 500},
        {"no member at all is off", "{}", At(3), 99999, 500},
        {"zero minutes a day", R"({"enabled": true, "minutesPerDay": 0})", At(12), 0, 1050},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Parsed(c.policy).Evaluate(c.now, c.played), c.code);
    }
}

TEST(PlayTimePolicyTest, SecondsLeftIsTheNearerOfTheAllowanceAndTheWindowsEnd) {
    PlayTimePolicy both = Parsed(R"({"enabled": true, "allowedHours": {"from": 8, "to": 21}, "minutesPerDay": 60})");
    // The allowance leaves 3600 - 600 = 3000 seconds, while the window stays open for another
    // eleven hours. In the next line it is the other way round: 600 seconds to 21:00 against a
    // full hour of allowance.
    EXPECT_EQ(both.SecondsLeft(At(10), 600), 3000);
    EXPECT_EQ(both.SecondsLeft(At(20, 50), 0), 600) << "the window closes first";
    PlayTimePolicy overnight = Parsed(R"({"enabled": true, "allowedHours": {"from": 20, "to": 2}})");
    EXPECT_EQ(overnight.SecondsLeft(At(23), 0), 3 * 3600) << "the end is tomorrow at 2";
    // An empty result means no limit, which must stay distinct from 0 seconds left. A switched-off
    // policy gives it too, even with minutes set.
    EXPECT_FALSE(Parsed(R"({"enabled": true})").SecondsLeft(At(10), 0).has_value()) << "nothing runs out";
    EXPECT_FALSE(Parsed(R"({"minutesPerDay": 1})").SecondsLeft(At(10), 0).has_value()) << "off";
}

TEST(PlayTimePolicyTest, DamagedPoliciesAreRefusedWithTheirReason) {
    // reason is a piece of text the error must contain, mostly the member at fault. The numbers
    // sit just past their limits: hour 25, hour -1 and 1441 minutes, where a day has 1440.
    struct Case {
        const char* text;
        const char* reason;
    } cases[] = {
        {"not json", "JSON object"},
        {"[1, 2]", "JSON object"},
        {R"({"enabled": "yes"})", "enabled"},
        {R"({"allowedHours": [8, 21]})", "allowedHours"},
        {R"({"allowedHours": {"from": 8}})", "allowedHours"},
        {R"({"allowedHours": {"from": -1, "to": 21}})", "from"},
        {R"({"allowedHours": {"from": 8, "to": 25}})", "to"},
        {R"({"minutesPerDay": 1441})", "minutesPerDay"},
        {R"({"minutesPerDay": 1.5})", "minutesPerDay"},
        {R"({"age": "twelve"})", "age"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        PlayTimePolicy policy;
        // A parsed text without "enabled" is off, so starting from true makes a parse that resets
        // or half fills the policy visible.
        policy.enabled = true;
        std::string error;
        EXPECT_FALSE(PlayTimePolicy::Parse(c.text, policy, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_TRUE(policy.enabled) << "a refused text leaves the policy as it was";
    }
}

TEST(PlayClockTest, DaysAndHoursOfLocalSeconds) {
    // The last second of the day, so adding one must change both the date and the hour.
    int64_t t = PlayClock::LocalSeconds(2026, 12, 24, 23, 59, 59);
    EXPECT_EQ(PlayClock::DayName(t), "2026-12-24");
    EXPECT_EQ(PlayClock::HourOfDay(t), 23);
    EXPECT_EQ(PlayClock::DayName(t + 1), "2026-12-25");
    EXPECT_EQ(PlayClock::HourOfDay(t + 1), 0);
    EXPECT_EQ(PlayClock::DayName(PlayClock::LocalSeconds(2028, 2, 29, 12, 0, 0)), "2028-02-29");
    // Before 1970 a count from the Unix epoch is negative, and C++ division rounds toward zero,
    // which would give the wrong day or hour without care.
    EXPECT_EQ(PlayClock::DayName(PlayClock::LocalSeconds(1969, 12, 31, 23, 0, 0)), "1969-12-31");
    EXPECT_EQ(PlayClock::HourOfDay(PlayClock::LocalSeconds(1969, 12, 31, 23, 0, 0)), 23);
}

}  // namespace
