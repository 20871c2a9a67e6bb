#pragma once
// The clocks of the play-time limit, with a wait that its worker thread can be
// woken from. Now() is the local wall clock, which names the day and the hour:
// local seconds since 1970-01-01 00:00 local time, so a day is
// [86400 k, 86400 (k + 1)). Elapsed() is a steady count of seconds that no
// change of the wall clock moves: play is measured on it. The system clocks
// serve the game; ManualPlayClock lets tests move time and change the wall
// clock by hand. Thread-safe.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>

namespace game {

class PlayClock {
public:
    static constexpr int64_t kSecondsPerDay = 86400;

    virtual ~PlayClock() = default;
    // Local seconds now, as the wall clock says (it may be set back or forward).
    virtual int64_t Now() = 0;
    // Seconds since an arbitrary start; never goes back and ignores changes of the wall clock.
    virtual int64_t Elapsed() = 0;
    // Blocks until Elapsed() >= deadline or stop is true (checked whenever Wake() is called).
    virtual void WaitUntil(int64_t deadline, const std::atomic<bool>& stop) = 0;
    // Makes every waiter look at its stop flag again.
    virtual void Wake() = 0;

    // Local seconds of a civil date and time.
    static int64_t LocalSeconds(int year, int month, int day, int hour, int minute, int second);
    // Days since 1970-01-01 of local seconds, and the hour of the day (0..23).
    static int64_t Day(int64_t localSeconds);
    static int HourOfDay(int64_t localSeconds);
    // "2026-12-24" for the day of local seconds.
    static std::string DayName(int64_t localSeconds);
};

// The machine's local time and its monotonic clock.
class SystemPlayClock : public PlayClock {
public:
    int64_t Now() override;
    int64_t Elapsed() override;
    void WaitUntil(int64_t deadline, const std::atomic<bool>& stop) override;
    void Wake() override;

private:
    std::mutex mutex_;
    std::condition_variable changed_;
};

// Clocks that stand still until a test moves them.
class ManualPlayClock : public PlayClock {
public:
    explicit ManualPlayClock(int64_t start) : now_(start) {}
    int64_t Now() override;
    int64_t Elapsed() override;
    void WaitUntil(int64_t deadline, const std::atomic<bool>& stop) override;
    void Wake() override;
    // Lets seconds pass (both clocks move on) and wakes every waiter.
    void Advance(int64_t seconds);
    // Sets the wall clock alone, as a player changing the system's time does.
    void Set(int64_t localSeconds);

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int64_t now_;
    int64_t elapsed_ = 0;
};

}  // namespace game
