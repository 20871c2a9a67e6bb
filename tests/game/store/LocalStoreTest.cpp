/*
 * Runs a LocalStore against real files in a temporary folder, with time moved by hand, and checks
 * which compliance codes it reports and from which thread. A start is a login followed by a check,
 * both answered when the test drains the queue; a stop during play comes later from the store's
 * own thread. Both kinds of report land in one list under a mutex, and the tests wait on that list
 * in real time. The clock cases at the end run a short script of play, clock changes and deleted
 * files, then compare the whole list and the seconds left in the ledger.
 */
#include "game/store/LocalStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"
#include "engine/files/SystemServices.h"
#include "game/store/PlayTimeLedger.h"
#include "game/store/StoreError.h"
#include "support/CaseName.h"

namespace {

using game::LocalStore;
using game::ManualPlayClock;
using game::PlayClock;
using game::StoreLoginResult;
namespace fs = std::filesystem;

// The unnamed namespace keeps this apart from the helpers of the same name in the other test files
// when they are linked together.
int64_t Dec(int day, int hour, int minute = 0) { return PlayClock::LocalSeconds(2026, 12, day, hour, minute, 0); }

// A local store on a hand-moved clock in a fresh data folder, with what it reports.
class LocalStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("epochs-localstore-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::Log::SetCapture([this](engine::LogLevel, const std::string& line) {
            // Lines may come from the store's thread as well as from the test's, so the list is
            // guarded.
            std::lock_guard<std::mutex> lock(mutex);
            log.push_back(line);
        });
    }
    void TearDown() override {
        store.reset();
        engine::Log::SetCapture(nullptr);
        fs::remove_all(dir);
    }
    // Makes a store on the same folder, which stands for a new run of the game. Tests that open a
    // second time reset the store first: make_unique would otherwise build the new one while the
    // old one still runs on the same files.
    void Open() {
        store = std::make_unique<LocalStore>(queue, dir.string(), clock);
        store->Initialize({"id", "token", "", 0, 0, false, 1}, {{}});
        // Runs on whichever thread reports, so the thread is noted with the code; that is how a
        // test tells a check's answer from a stop during play.
        store->RegisterComplianceCallback([this](int code, const std::string&) {
            std::lock_guard<std::mutex> lock(mutex);
            codes.push_back({code, std::this_thread::get_id()});
        });
    }
    // The temporary stream closes at the end of the statement, so the next check reads a complete
    // file.
    void Policy(const std::string& text) { std::ofstream(dir / "playtime.json") << text; }
    // Logs in and starts a check; the answer comes on the main thread at the next drain.
    int Start() {
        // Captured by reference, which holds because the queue is drained before this method
        // returns.
        bool done = false;
        store->LoginWithScopes({"public_profile"}, [&](const StoreLoginResult& r) {
            done = r.outcome == StoreLoginResult::Outcome::SignedIn;
        });
        EXPECT_FALSE(done) << "the login answers later, never inside the call";
        queue.Drain();
        EXPECT_TRUE(done);
        // A test may start several times, so the answer is counted from here and an older code
        // cannot pass for it.
        size_t before = Codes().size();
        store->StartCompliance(store->UnionId());
        queue.Drain();
        auto seen = Codes();
        EXPECT_EQ(seen.size(), before + 1);
        EXPECT_EQ(seen.back().second, std::this_thread::get_id()) << "a check answers on the main thread";
        return seen.back().first;
    }
    // Returns a copy made under the lock, so a test can walk the list while the store's thread
    // adds to it.
    std::vector<std::pair<int, std::thread::id>> Codes() {
        std::lock_guard<std::mutex> lock(mutex);
        return codes;
    }
    // Waits (in real time, for the worker thread) until count results have come.
    bool WaitForCodes(size_t count) {
        // Gives up after 500 waits of 10 ms, five seconds or a little more. It is content with
        // more codes than asked for, so a test that allows no extra code must check the size or
        // the whole list itself.
        for (int i = 0; i < 500; ++i) {
            if (Codes().size() >= count) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    fs::path dir;
    engine::DispatchQueue queue;
    ManualPlayClock clock{Dec(24, 10)};
    // The mutex and the lists below are declared later and so are destroyed earlier than this
    // pointer. TearDown therefore has to end the store itself, while its thread can still report
    // into them.
    std::unique_ptr<LocalStore> store;
    std::mutex mutex;
    std::vector<std::string> log;
    // The codes as the tests use them: 500 lets play begin, 1030 is the wrong hour, 1050 the day's
    // minutes used up, 1100 the age and 1200 a check for another account.
    std::vector<std::pair<int, std::thread::id>> codes;
};

TEST_F(LocalStoreTest, EmptyIdentifiersFailToStart) {
    // Made by hand because Open starts the store with a good identifier and token. Each call below
    // leaves one of the two empty, and either one alone must make the start throw.
    store = std::make_unique<LocalStore>(queue, dir.string(), clock);
    EXPECT_THROW(store->Initialize({"id", "", "", 0, 0, false, 1}, {}), game::StoreError);
    EXPECT_THROW(store->Initialize({"", "token", "", 0, 0, false, 1}, {}), game::StoreError);
    StoreLoginResult result;
    store->LoginWithScopes({"public_profile"}, [&](const StoreLoginResult& r) { result = r; });
    queue.Drain();
    EXPECT_EQ(result.outcome, StoreLoginResult::Outcome::Failed) << "no login before a start";
}

TEST_F(LocalStoreTest, TheUnionIdentifierIsRandomAndStableAcrossRuns) {
    Open();
    EXPECT_EQ(store->UnionId(), "") << "nobody is signed in yet";
    Start();
    std::string first = store->UnionId();
    EXPECT_TRUE(engine::IsIdentifier(first)) << first;
    // The second store shares only the folder with the first, so an equal identifier must have
    // been read back from it.
    store.reset();
    Open();
    Start();
    EXPECT_EQ(store->UnionId(), first);
    store->Logout();
    EXPECT_EQ(store->UnionId(), "");

    // A damaged account file is kept aside and a new identity made.
    store.reset();
    // Wrong in two ways: the text breaks off before its closing brace, and the identifier is a
    // number. It is written while no store is open.
    std::ofstream(dir / LocalStore::kAccountFile, std::ios::trunc) << "{\"unionId\": 12";
    Open();
    Start();
    EXPECT_NE(store->UnionId(), first);
    EXPECT_TRUE(fs::exists(dir / (std::string(LocalStore::kAccountFile) + ".damaged")));
}

TEST_F(LocalStoreTest, AnAccountThatCannotBeWrittenLivesInMemoryForTheRun) {
    // A data folder that cannot be made, even by root: its parent is a file.
    std::ofstream(dir / "home") << "not a folder";
    dir = dir / "home" / "data";
    Open();
    EXPECT_EQ(Start(), 500) << "the player signs in and may play";
    EXPECT_TRUE(engine::IsIdentifier(store->UnionId())) << store->UnionId();
    bool said = false;
    {
        // The lock ends with this block. ExitCompliance comes after it, since a line logged during
        // that call would take the same mutex, and a std::mutex must not be locked twice by one
        // thread.
        std::lock_guard<std::mutex> lock(mutex);
        for (const std::string& line : log) said = said || line.find("kept in memory for this run") != std::string::npos;
    }
    EXPECT_TRUE(said) << "the log says why nothing is kept";
    store->ExitCompliance();
    // Back up from home/data to the test's own folder, so that TearDown removes that and not the
    // path that never existed.
    dir = dir.parent_path().parent_path();
}

TEST_F(LocalStoreTest, WithoutAPolicyPlayIsAllowedAndNothingIsWatched) {
    Open();
    EXPECT_EQ(Start(), 500);
    clock.Advance(24 * 3600);
    // Real time in which the store's thread would report a stop, had the day that just passed on
    // the clock used up a limit.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(Codes().size(), 1u);
    store->ExitCompliance();
}

TEST_F(LocalStoreTest, TheDaysMinutesRunOutOnTheWorkerThreadAndStayUsedUntilTomorrow) {
    Policy(R"({"enabled": true, "minutesPerDay": 2})");
    Open();
    ASSERT_EQ(Start(), 500);
    EXPECT_TRUE(store->Playing());
    clock.Advance(60);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(Codes().size(), 1u) << "one minute of two: play goes on";
    clock.Advance(60);
    ASSERT_TRUE(WaitForCodes(2));
    // Index 0 is the pass from Start, so the stop is the second code.
    EXPECT_EQ(Codes()[1].first, 1050);
    EXPECT_NE(Codes()[1].second, std::this_thread::get_id()) << "the stop comes from the store's own thread";
    store->ExitCompliance();
    EXPECT_FALSE(store->Playing());

    // The next run the same day is refused at once.
    store.reset();
    Open();
    // From 10:02 to 11:02 on the same day: the refusal has to come from the minutes the earlier
    // run left in the folder.
    clock.Advance(3600);
    EXPECT_EQ(Start(), 1050);
    EXPECT_FALSE(store->Playing());
    // The next day plays again.
    clock.Set(Dec(25, 9));
    EXPECT_EQ(Start(), 500);
    store->ExitCompliance();
}

TEST_F(LocalStoreTest, PlayIsCountedAcrossSessionsAndRuns) {
    Policy(R"({"enabled": true, "minutesPerDay": 10})");
    Open();
    ASSERT_EQ(Start(), 500);
    // Four minutes here and five in the next run make nine of ten. The tenth brings the stop,
    // which is the third code after two passes.
    clock.Advance(4 * 60);
    store->ExitCompliance();
    store.reset();  // a new run
    Open();
    ASSERT_EQ(Start(), 500);
    clock.Advance(5 * 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(Codes().size(), 2u) << "nine minutes of ten: only the two passes";
    clock.Advance(60);
    ASSERT_TRUE(WaitForCodes(3));
    EXPECT_EQ(Codes()[2].first, 1050);
}

TEST_F(LocalStoreTest, HoursAndAgeRefuseTheStartAndTheWindowsEndStopsPlay) {
    Policy(R"({"enabled": true, "allowedHours": {"from": 8, "to": 11}})");
    Open();
    clock.Set(Dec(24, 7));
    EXPECT_EQ(Start(), 1030);
    // One minute before the end. At 11:00 sharp play is already over, so the hour in "to" is the
    // first one not allowed.
    clock.Set(Dec(24, 10, 59));
    ASSERT_EQ(Start(), 500);
    clock.Advance(60);
    // The refusal at 7:00, the pass at 10:59 and the stop at 11:00.
    ASSERT_TRUE(WaitForCodes(3));
    EXPECT_EQ(Codes()[2].first, 1030);
    store->ExitCompliance();

    // This policy names no hours, so the clock standing at 11:00 no longer matters and the age
    // alone, 7 under 8, decides.
    Policy(R"({"enabled": true, "age": 7, "minimumAge": 8})");
    EXPECT_EQ(Start(), 1100) << "the policy is read afresh at every check";
}

TEST_F(LocalStoreTest, ADamagedPolicyIsLoggedAndDoesNotLockTheGame) {
    // The minutes are a word where a number belongs. Play is let through, and the log line is what
    // tells of the mistake.
    Policy(R"({"enabled": true, "minutesPerDay": "two"})");
    Open();
    EXPECT_EQ(Start(), 500);
    bool logged = false;
    for (const auto& line : log) logged = logged || line.rfind("[PlayTime] ", 0) == 0;
    EXPECT_TRUE(logged);
    store->ExitCompliance();
}

TEST_F(LocalStoreTest, ACheckForAnotherAccountIsRefused) {
    Open();
    Start();
    // Called directly because Start passes the store's own identifier, which would match the
    // account signed in.
    store->StartCompliance("someone-else");
    queue.Drain();
    EXPECT_EQ(Codes().back().first, 1200);
}

// The system's clock changed by the player, and the ledger's or the policy's
// file deleted: the play counted is the play played, on the steady clock, and
// the limit holds. Each case starts at 10:00 on 24 December with two minutes a day.
class LocalStoreClockTest;
// One script of play and tampering with what must come of it. The table below holds one of these
// for each way of misleading the count.
struct ClockCase {
    const char* name;
    const char* policy;
    // Takes the fixture by reference, so the forward declaration is enough here. The scripts that
    // use its members stand after the class.
    std::function<void(LocalStoreClockTest&)> play;
    std::vector<int> codes;  // every code reported, in order
    int64_t counted;         // the seconds the ledger holds for 24 December at the end
};
// GoogleTest finds this by the argument's namespace and prints the case's name where it would
// otherwise dump the object's bytes.
void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }

// The scripts are called from outside the class, so the protected members they need are made
// public by the using declarations at its end.
class LocalStoreClockTest : public LocalStoreTest, public ::testing::WithParamInterface<ClockCase> {
public:
    // Lets seconds pass while the store's thread counts them.
    void Play(int64_t seconds) {
        // Advance is time that passes and counts as play; setting the clock, as TurnClock does,
        // only changes the date and hour it shows. The short sleep lets the store's thread notice
        // before the script's next step.
        clock.Advance(seconds);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    // The player sets the system's clock by seconds (back when negative).
    void TurnClock(int64_t seconds) { clock.Set(clock.Now() + seconds); }
    // The old store is gone before the new one opens the folder. The list of codes is kept, so a
    // case's codes run on across its runs.
    void NewRun() {
        store.reset();
        Open();
    }
    void Delete(const char* file) { fs::remove(dir / file); }
    using LocalStoreTest::Start;
    using LocalStoreTest::store;
    using LocalStoreTest::clock;
};

constexpr const char* kTwoMinutes = R"({"enabled": true, "minutesPerDay": 2})";
constexpr int64_t kHour = 3600, kDay = 86400;

const ClockCase kClockCases[] = {
    {"the clock turned back an hour mid-game", kTwoMinutes,
     [](LocalStoreClockTest& t) {
         EXPECT_EQ(t.Start(), 500);
         t.Play(60);
         // The clock now shows 9:01, but 60, 59 and 1 second still add up to the 120 allowed.
         t.TurnClock(-kHour);
         t.Play(59);
         EXPECT_TRUE(t.store->Playing()) << "a second is left";
         t.Play(1);
     },
     {500, 1050}, 120},
    {"the clock moved forward a day mid-game", kTwoMinutes,
     [](LocalStoreClockTest& t) {
         EXPECT_EQ(t.Start(), 500);
         t.Play(30);
         // Thirty seconds before the jump and thirty after it count as 60, although the clock
         // shows the next day.
         t.TurnClock(kDay);
         t.Play(30);
         EXPECT_TRUE(t.store->Playing()) << "the gap is no play";
         t.store->ExitCompliance();
     },
     {500}, 60},
    {"the clock turned back a day at the start, then the real date again", kTwoMinutes,
     [](LocalStoreClockTest& t) {
         EXPECT_EQ(t.Start(), 500);
         t.Play(60);
         t.store->ExitCompliance();
         t.NewRun();
         // The clock shows the 23rd, yet the minute played on the 24th still counts, so one more
         // minute brings the stop. When the real date returns, all 120 seconds are used and the
         // start is refused.
         t.TurnClock(-kDay);
         EXPECT_EQ(t.Start(), 500) << "a minute is left of the day already begun";
         t.Play(60);
         t.store->ExitCompliance();
         t.NewRun();
         t.TurnClock(kDay);
         EXPECT_EQ(t.Start(), 1050);
     },
     {500, 500, 1050, 1050}, 120},
    {"the ledger's file deleted between runs", kTwoMinutes,
     [](LocalStoreClockTest& t) {
         EXPECT_EQ(t.Start(), 500);
         t.Play(90);
         t.store->ExitCompliance();
         // The ledger keeps a second file beside this one, and the 90 seconds are read from there.
         // That leaves 30 for the next run.
         t.Delete(game::PlayTimeLedger::kFileName);
         t.NewRun();
         EXPECT_EQ(t.Start(), 500);
         t.Play(30);
     },
     {500, 500, 1050}, 120},
    {"the ledger's file deleted mid-run", kTwoMinutes,
     [](LocalStoreClockTest& t) {
         EXPECT_EQ(t.Start(), 500);
         t.Play(61);  // the first write of the ledger
         t.Delete(game::PlayTimeLedger::kFileName);
         t.Play(59);
     },
     {500, 1050}, 120},
    {"the policy's file deleted mid-run", kTwoMinutes,
     [](LocalStoreClockTest& t) {
         EXPECT_EQ(t.Start(), 500);
         // The limits were read when the check passed, and the session under way keeps them
         // without the file.
         t.Delete(game::PlayTimePolicy::kFileName);
         t.Play(120);
     },
     {500, 1050}, 120},
    {"the clock turned back an hour after the allowed hours ended",
     R"({"enabled": true, "allowedHours": {"from": 8, "to": 11}})",
     [](LocalStoreClockTest& t) {
         t.TurnClock(59 * 60);  // 10:59
         EXPECT_EQ(t.Start(), 500);
         t.Play(60);
         t.store->ExitCompliance();
         // The clock shows 10:00 again, which the policy would allow, but the count had already
         // reached 11:00.
         t.TurnClock(-kHour);
         EXPECT_EQ(t.Start(), 1030) << "the hours go on from where the count stopped";
     },
     {500, 1030, 1030}, 60},
    {"the clock put right after running a year ahead", kTwoMinutes,
     [](LocalStoreClockTest& t) {
         t.TurnClock(365 * kDay);
         EXPECT_EQ(t.Start(), 500);
         t.Play(120);
         t.store->ExitCompliance();
         t.NewRun();
         // Unlike the case of one day, a ledger a whole year ahead is not held against the player:
         // the 120 seconds of the wrong year are dropped and only the 30 played now are counted.
         t.TurnClock(-365 * kDay);
         EXPECT_EQ(t.Start(), 500) << "a year-old mistake does not hold the limit";
         t.Play(30);
         t.store->ExitCompliance();
     },
     {500, 1050, 500}, 30},
};

TEST_P(LocalStoreClockTest, PlayIsCountedTrulyAndTheLimitHolds) {
    const ClockCase& c = GetParam();
    Policy(c.policy);
    Open();
    c.play(*this);
    ASSERT_TRUE(WaitForCodes(c.codes.size()));
    // WaitForCodes returns as soon as there are enough codes. This pause lets one too many arrive,
    // which the comparison of the whole list then catches.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    std::vector<int> codes;
    for (const auto& [code, thread] : Codes()) codes.push_back(code);
    EXPECT_EQ(codes, c.codes);
    // The store has to end before its files are read, so that the ledger below sees the final
    // count as a new run would.
    store.reset();
    game::PlayTimeLedger ledger((dir / game::PlayTimeLedger::kFileName).string());
    ledger.Load();
    EXPECT_EQ(ledger.PlayedOn(Dec(24, 12)), c.counted);
}

// A GoogleTest name may hold only letters, digits and underscores, while the cases are named by
// whole phrases, hence the name generator.
INSTANTIATE_TEST_SUITE_P(Clocks, LocalStoreClockTest, ::testing::ValuesIn(kClockCases), testing_support::NameOfCase());

}  // namespace
