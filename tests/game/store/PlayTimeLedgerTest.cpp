/*
 * Checks how played seconds are added up, saved and read back for one calendar day at a time. Each
 * test writes to a fresh file through a ledger or by hand, loads it and asks for the total of a
 * given day. Load comes before Add, since the sum goes on from what the file holds.
 */
#include "game/store/PlayTimeLedger.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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
        PlayTimeLedger ledger(path);
        ledger.Load();
        ledger.Add(Dec(24, 10), Dec(24, 10, 30));
        ASSERT_TRUE(ledger.Save());
    }
    PlayTimeLedger next(path);
    next.Load();
    EXPECT_EQ(next.PlayedOn(Dec(24, 18)), 30 * 60);
    next.Add(Dec(24, 18), Dec(24, 18, 5));
    EXPECT_EQ(next.PlayedOn(Dec(24, 19)), 35 * 60);
    EXPECT_EQ(next.PlayedOn(Dec(25, 9)), 0) << "the next day starts from nothing";
    // Of these 30 minutes, 10 fall before midnight and 20 after. The new day replaces the old one,
    // so the 35 minutes of the 24th are gone as well.
    next.Add(Dec(24, 23, 50), Dec(25, 0, 20));
    EXPECT_EQ(next.PlayedOn(Dec(25, 1)), 20 * 60) << "play over midnight counts only after it";
    EXPECT_EQ(next.PlayedOn(Dec(24, 23)), 0) << "the ledger keeps only the latest day";
    next.Add(Dec(25, 2), Dec(25, 1));
    EXPECT_EQ(next.PlayedOn(Dec(25, 3)), 20 * 60) << "a clock set back adds nothing";
}

TEST_F(PlayTimeLedgerTest, ADamagedFileCountsFromZeroAndSaysSoOnce) {
    // Three kinds of damage: JSON cut short, a day that is not text, and a negative count. The
    // question below is about the 24th, the day two of the texts name, so a zero cannot come from
    // a mere change of date.
    for (const char* text : {"{\"day\": \"2026-12-24\"", R"({"day": 5, "seconds": 10})",
                             R"({"day": "2026-12-24", "seconds": -4})"}) {
        SCOPED_TRACE(text);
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
