/*
 * Converts between civil dates and a running count of local seconds, and supplies a system clock
 * and a hand-moved one that a thread can wait on. Both measure a wait's deadline on the steady
 * count, not on wall time. The waits test the stop flag under the mutex that Wake takes, so a
 * caller sets the flag first and then calls Wake; that way the wake-up cannot fall between the
 * test and the sleep.
 */
#include "game/store/PlayClock.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace game {
namespace {

// Days from 1970-01-01 to a civil date (Howard Hinnant's days_from_civil).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last; January and February belong to
    // the year before. For 1970-01-01 y becomes 1969, era 4, yoe 369, doy 306 and doe 135080, so 4
    // * 146097 + 135080 - 719468 = 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// The inverse: a civil date from days since 1970-01-01.
void CivilFromDays(int64_t z, int& year, int& month, int& day) {
    z += 719468;
    // Subtracting 146096 makes the division round down for negative z, which keeps doe in
    // 0..146096.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (month <= 2));
}

// C++ division rounds toward zero; this rounds down for a positive b, so second -1 falls on day -1
// and HourOfDay gives 23 for it.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// A waiter never sleeps longer than this at a time (a sleep may end late
// after the machine was suspended).
constexpr auto kLongestSystemWait = std::chrono::seconds(1);

}  // namespace

int64_t PlayClock::LocalSeconds(int year, int month, int day, int hour, int minute, int second) {
    return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * kSecondsPerDay +
           hour * 3600 + minute * 60 + second;
}

int64_t PlayClock::Day(int64_t localSeconds) { return FloorDiv(localSeconds, kSecondsPerDay); }

int PlayClock::HourOfDay(int64_t localSeconds) {
    return static_cast<int>((localSeconds - Day(localSeconds) * kSecondsPerDay) / 3600);
}

std::string PlayClock::DayName(int64_t localSeconds) {
    int y = 0, m = 0, d = 0;
    CivilFromDays(Day(localSeconds), y, m, d);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", y, m, d);
    return buffer;
}

int64_t SystemPlayClock::Now() {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // tm_sec may be 60 in a leap second; held to 59, it cannot run into the next minute or day.
    return LocalSeconds(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                        std::min(local.tm_sec, 59));
}

int64_t SystemPlayClock::Elapsed() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void SystemPlayClock::WaitUntil(int64_t deadline, const std::atomic<bool>& stop) {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stop.load() && Elapsed() < deadline) {
        auto wait = std::min<std::chrono::seconds>(std::chrono::seconds(deadline - Elapsed()), kLongestSystemWait);
        changed_.wait_for(lock, wait);
    }
}

void SystemPlayClock::Wake() {
    std::lock_guard<std::mutex> lock(mutex_);
    changed_.notify_all();
}

int64_t ManualPlayClock::Now() {
    std::lock_guard<std::mutex> lock(mutex_);
    return now_;
}

int64_t ManualPlayClock::Elapsed() {
    std::lock_guard<std::mutex> lock(mutex_);
    return elapsed_;
}

void ManualPlayClock::WaitUntil(int64_t deadline, const std::atomic<bool>& stop) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return stop.load() || elapsed_ >= deadline; });
}

void ManualPlayClock::Wake() {
    std::lock_guard<std::mutex> lock(mutex_);
    changed_.notify_all();
}

void ManualPlayClock::Advance(int64_t seconds) {
    std::lock_guard<std::mutex> lock(mutex_);
    now_ += seconds;
    elapsed_ += seconds;
    changed_.notify_all();
}

void ManualPlayClock::Set(int64_t localSeconds) {
    std::lock_guard<std::mutex> lock(mutex_);
    now_ = localSeconds;
    // Waiters wake, but elapsed_ has not moved, so they go back to sleep unless stop is set.
    changed_.notify_all();
}

}  // namespace game
