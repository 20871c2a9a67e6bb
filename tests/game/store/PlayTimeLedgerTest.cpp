/*
 * Checks how a PlayTimeLedger counts seconds of play by the day and keeps them in two files, the
 * ledger and its copy. Each test adds play or writes a file by hand, then loads a new ledger from
 * the same path, so what it reads can only have come from disk. The table of damaged files rests
 * on one order of choice: a file whose check does not fit is left out, then the later day wins,
 * then the larger count.
 */
#include "game/store/PlayTimeLedger.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/core/Log.h"
#include "game/store/PlayClock.h"

namespace {

using game::PlayClock;
using game::PlayTimeLedger;
namespace fs = std::filesystem;

class PlayTimeLedgerTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("epochs-ledger-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / PlayTimeLedger::kFileName).string();
        // The tests use the ledger on their own thread, so this list needs no lock.
        engine::Log::SetCapture([this](engine::LogLevel, const std::string& line) { log.push_back(line); });
    }
    void TearDown() override {
        engine::Log::SetCapture(nullptr);
        fs::remove_all(dir);
    }
    fs::path dir;
    std::string path;
    std::vector<std::string> log;
};

int64_t Dec(int day, int hour, int minute = 0) { return PlayClock::LocalSeconds(2026, 12, day, hour, minute, 0); }

TEST_F(PlayTimeLedgerTest, PlayIsCountedAcrossRunsAndStartsAgainOnANewDay) {
    {
        // The block ends this ledger before the next one loads, so nothing but the file links the
        // two.
        PlayTimeLedger ledger(path);
        ledger.Load();
        // The time given is when the play ended: half an hour up to 10:30, which Until gives back
        // after loading.
        ledger.Add(30 * 60, Dec(24, 10, 30));
        ASSERT_TRUE(ledger.Save());
    }
    PlayTimeLedger next(path);
    next.Load();
    EXPECT_EQ(next.PlayedOn(Dec(24, 18)), 30 * 60);
    EXPECT_EQ(next.Until(), Dec(24, 10, 30));
    next.Add(5 * 60, Dec(24, 18, 5));
    EXPECT_EQ(next.PlayedOn(Dec(24, 19)), 35 * 60);
    EXPECT_EQ(next.PlayedOn(Dec(25, 9)), 0) << "the next day starts from nothing";
    // Thirty minutes that end at 0:20 began at 23:50. Ten fall on the 24th and twenty on the 25th,
    // and only the twenty count for the new day.
    next.Add(30 * 60, Dec(25, 0, 20));
    EXPECT_EQ(next.PlayedOn(Dec(25, 1)), 20 * 60) << "play over midnight counts only after it";
    EXPECT_EQ(next.PlayedOn(Dec(24, 23)), 20 * 60) << "a clock set behind the ledger's day reads that day's count";
    next.Add(10 * 60, Dec(24, 23));
    EXPECT_EQ(next.PlayedOn(Dec(25, 3)), 30 * 60) << "play under a clock set back counts onto the later day";
    next.Add(-5, Dec(25, 3));
    EXPECT_EQ(next.PlayedOn(Dec(25, 3)), 30 * 60) << "no time is no play";
}

// The ledger and its copy: deleting, damaging or editing one of them down
// leaves the count of the other; the later day, then the larger count, wins.
TEST_F(PlayTimeLedgerTest, OneFileLostOrEditedKeepsTheCount) {
    const std::string copy = (dir / PlayTimeLedger::kCopyFileName).string();
    // Adds play to whatever the files already hold, saves, and returns the ledger's text with its
    // check. With 0 seconds it changes no count and simply yields a well-formed text to edit.
    const auto saved = [&](int64_t seconds, int64_t at) {
        PlayTimeLedger ledger(path);
        ledger.Load();
        ledger.Add(seconds, at);
        EXPECT_TRUE(ledger.Save());
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    const auto played = [&] {
        PlayTimeLedger ledger(path);
        ledger.Load();
        return ledger.PlayedOn(Dec(24, 20));
    };
    struct Case {
        const char* what;
        std::function<void()> damage;
        int64_t played;
    };
    // More seconds than the 3000 of the 24th, so this case shows that the later day is preferred
    // before the counts are compared.
    const std::string yesterday = R"({"day": "2026-12-23", "seconds": 7000})";
    const Case cases[] = {
        {"nothing touched", [] {}, 50 * 60},
        {"the ledger deleted", [&] { fs::remove(path); }, 50 * 60},
        {"the copy deleted", [&] { fs::remove(copy); }, 50 * 60},
        {"both deleted", [&] { fs::remove(path); fs::remove(copy); }, 0},
        {"the ledger edited down without its check",
         [&] { std::ofstream(path, std::ios::trunc) << R"({"day": "2026-12-24", "seconds": 0})"; }, 50 * 60},
        {"the copy edited down, its check kept",
         [&] {
             std::string text = saved(0, Dec(24, 20));
             // The text replaced is 15 characters long, from the quote before seconds to the last
             // digit of 3000 (50 times 60). If the ledger ever wrote it with other spacing, find
             // would fail and replace would throw.
             text.replace(text.find("\"seconds\": 3000"), 15, "\"seconds\": 10");
             std::ofstream(copy, std::ios::trunc) << text;
         },
         50 * 60},
        {"the copy edited up, its check kept: left out",
         [&] {
             std::string text = saved(0, Dec(24, 20));
             // By the larger count alone 9000 would win over 3000. Reading 3000 shows that a file
             // that no longer fits its check is not compared at all, which the case edited down
             // cannot show.
             text.replace(text.find("\"seconds\": 3000"), 15, "\"seconds\": 9000");
             std::ofstream(copy, std::ios::trunc) << text;
         },
         50 * 60},
        {"the copy damaged", [&] { std::ofstream(copy, std::ios::trunc) << "{\"day\": "; }, 50 * 60},
        {"an earlier day in the ledger", [&] { std::ofstream(path, std::ios::trunc) << yesterday; }, 50 * 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both files go before each case, because saved adds to what it finds: with one left over,
        // the count would be 6000 and not 3000.
        fs::remove(path);
        fs::remove(copy);
        saved(50 * 60, Dec(24, 19));
        c.damage();
        EXPECT_EQ(played(), c.played);
    }
}

// A ledger written by earlier versions (no check, no time) still counts.
TEST_F(PlayTimeLedgerTest, AnEarlierVersionsLedgerIsRead) {
    // A missing check is accepted, unlike one that does not fit, so the 95 seconds stand and
    // nothing is logged.
    std::ofstream(path) << R"({"day": "2026-12-24", "seconds": 95})";
    PlayTimeLedger ledger(path);
    ledger.Load();
    EXPECT_EQ(ledger.PlayedOn(Dec(24, 12)), 95);
    EXPECT_TRUE(log.empty());
}

TEST_F(PlayTimeLedgerTest, ADamagedFileCountsFromZeroAndSaysSoOnce) {
    // Three kinds of damage: text that breaks off, a day that is a number, and seconds below zero.
    // None of them is read in part; the count is 0 for each.
    for (const char* text : {"{\"day\": \"2026-12-24\"", R"({"day": 5, "seconds": 10})",
                             R"({"day": "2026-12-24", "seconds": -4})"}) {
        SCOPED_TRACE(text);
        // Emptied for each text, so the single line expected below belongs to this one alone.
        log.clear();
        std::ofstream(path, std::ios::trunc) << text;
        PlayTimeLedger ledger(path);
        ledger.Load();
        EXPECT_EQ(ledger.PlayedOn(Dec(24, 12)), 0);
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].rfind("[PlayTime] ", 0), 0u) << log[0];
    }
    fs::remove(path);
    log.clear();
    PlayTimeLedger fresh(path);
    fresh.Load();
    EXPECT_TRUE(log.empty()) << "a missing file is no fault";
}

}  // namespace
