/*
 * Checks the rules that SaveDataLimits::Validate applies to the three save slots. Most of them sit
 * in one table: a row edits a valid game in place, and one loop passes the result to Validate and
 * compares the exact message, or expects no exception. The remaining tests cover what no single
 * edit can show: empty slots, the filling up of skill counts, which of two bad slots is reported,
 * and the slot count and table sizes. Validate may change the slots it gets, so each check builds
 * its own.
 */
#include <functional>

#include <gtest/gtest.h>

#include "SaveTestSupport.h"
#include "game/data/InvalidDataError.h"
#include "game/saves/SaveFileStore.h"

namespace {

using game::BlockData;
using game::SaveData;
using savetest::GameSlot;
using savetest::TestLimits;

// One edit to a valid game and its expected outcome. The message is compared as a whole string, so
// a row also pins down which rule speaks first when an edit breaks several.
struct RuleCase {
    const char* name;
    std::function<void(SaveData&)> change;
    const char* message;  // nullptr: the slot stays acceptable
};

// Needs blockDatas to be present, since it is dereferenced unchecked. In the braced cells below
// the first three numbers are kind, land and level, and the last two are x and y.
void AddCell(SaveData& s, BlockData cell) { s.blockDatas->push_back(cell); }

// Rows mostly sit right at a bound: weights totalling 10000 pass and 10001 fail, wonder level 99
// passes and 100 fails. Some rows fix the order of checks instead: a negative weight together with
// a zero low level must give the weight message. The overflow row adds up to 4294967296, more than
// 32 bits hold. Cells added at 2,2 rely on the base game leaving that place free, while the
// duplicate row relies on it already holding a cell at 0,0.
const RuleCase kRuleCases[] = {
    {"valid game", [](SaveData&) {}, nullptr},
    {"hard 2", [](SaveData& s) { s.hard = 2; }, "游戏模式无效。"},
    {"difficulty 0", [](SaveData& s) { s.difficulty = 0; }, "难度无效。"},
    {"difficulty 5", [](SaveData& s) { s.difficulty = 5; }, "难度无效。"},
    {"hightLimit 11", [](SaveData& s) { s.hightLimit = 11; }, "棋盘范围无效。"},
    {"wideLimit 0", [](SaveData& s) { s.wideLimit = 0; }, "棋盘范围无效。"},
    {"ScoreAge = Ages", [](SaveData& s) { s.ScoreAge = 7; }, "时代编号无效。"},
    {"nowAge -1", [](SaveData& s) { s.nowAge = -1; }, "时代编号无效。"},
    {"nowAge = Ages once the last technology is chosen", [](SaveData& s) { s.nowAge = 7; }, nullptr},
    {"nowAge = Ages + 1", [](SaveData& s) { s.nowAge = 8; }, "时代编号无效。"},
    {"nowTech = Technologies", [](SaveData& s) { s.nowTech = 30; }, nullptr},
    {"nowTech = Technologies + 1", [](SaveData& s) { s.nowTech = 31; }, "科技进度无效。"},
    {"speed 21", [](SaveData& s) { s.speed = 21; }, "移动距离无效。"},
    {"speed 0", [](SaveData& s) { s.speed = 0; }, "移动距离无效。"},
    {"negative turn", [](SaveData& s) { s.ScroeLastTurn = -1; }, "回合数无效。"},
    {"lows missing", [](SaveData& s) { s.lows.reset(); }, "地块配置长度无效。"},
    {"gailv of 7", [](SaveData& s) { s.gailv->pop_back(); }, "地块配置长度无效。"},
    {"all weights 0", [](SaveData& s) { s.gailv = std::vector<int>(8, 0); }, "地块生成池无效。"},
    {"weights total 10000",
     [](SaveData& s) { s.gailv = std::vector<int>{0, 5000, 5000, 0, 0, 0, 0, 0}; }, nullptr},
    {"weights total 10001",
     [](SaveData& s) { s.gailv = std::vector<int>{0, 5000, 5001, 0, 0, 0, 0, 0}; }, "地块生成池无效。"},
    {"one negative weight, valid total",
     [](SaveData& s) { s.gailv = std::vector<int>{0, 5, 5, 5, 0, -1, 0, 0}; }, "地块生成概率无效。"},
    {"negative weight on kind 0 comes before levels",
     [](SaveData& s) { (*s.gailv)[0] = -1; (*s.lows)[1] = 0; }, "地块生成概率无效。"},
    {"weights overflowing 32 bits",
     [](SaveData& s) { s.gailv = std::vector<int>{0, 2147483647, 2147483647, 2, 0, 0, 0, 0}; },
     "地块生成池无效。"},
    {"lows[2] = limits[2] = 3",
     [](SaveData& s) { (*s.lows)[2] = 3; (*s.limits)[2] = 3; }, "地块等级范围无效。"},
    {"lows[5] = 0 is free", [](SaveData& s) { (*s.lows)[5] = 0; }, nullptr},
    {"limits[3] = 7", [](SaveData& s) { (*s.limits)[3] = 7; }, "地块等级范围无效。"},
    {"lows[1] = 6", [](SaveData& s) { (*s.lows)[1] = 6; (*s.limits)[1] = 6; }, "地块等级范围无效。"},
    {"pool missing", [](SaveData& s) { s.pool.reset(); }, "随机池列表缺失。"},
    {"pool entry 8", [](SaveData& s) { s.pool->push_back(8); }, "随机池编号越界。"},
    {"poolNumber at end", [](SaveData& s) { s.poolNumber = static_cast<int>(s.pool->size()); }, nullptr},
    {"poolNumber past end",
     [](SaveData& s) { s.poolNumber = static_cast<int>(s.pool->size()) + 1; }, "随机池游标无效。"},
    {"poolNumber -1", [](SaveData& s) { s.poolNumber = -1; }, "随机池游标无效。"},
    {"unlocked tech 30", [](SaveData& s) { s.unlockTechs->push_back(30); }, "已解锁科技编号越界。"},
    {"skills missing", [](SaveData& s) { s.skillNumbers.reset(); }, "技能列表缺失。"},
    {"skill -1", [](SaveData& s) { s.skillNumbers->push_back(-1); }, "技能编号越界。"},
    {"hero 10", [](SaveData& s) { s.heroNumbers->push_back(10); }, "英雄编号越界。"},
    {"offered hero 10", [](SaveData& s) { s.canPickHeros = std::vector<int>{1, 10}; }, "候选英雄编号越界。"},
    {"shown heroes missing", [](SaveData& s) { s.showedHeros.reset(); }, "已选英雄列表缺失。"},
    {"one offered hero", [](SaveData& s) { s.canPickHeros = std::vector<int>{1}; }, "候选英雄数量无效。"},
    {"two offered heroes", [](SaveData& s) { s.canPickHeros = std::vector<int>{1, 2}; }, nullptr},
    {"cells missing", [](SaveData& s) { s.blockDatas.reset(); }, "棋盘数据无效。"},
    {"101 cells",
     [](SaveData& s) {
         // The base game's board is too narrow for x up to 9, so both limits are raised first.
         s.hightLimit = s.wideLimit = 10;
         s.blockDatas->clear();
         // The last cell, i = 100, gets x = 0 and y = 10 % 10 = 0. All coordinates stay on the
         // board and one repeats, yet the count message is expected, so the number of cells is
         // judged before their positions.
         for (int i = 0; i < 101; ++i) AddCell(s, {1, 1, 1, 1, 1, i % 10, (i / 10) % 10});
     },
     "棋盘数据无效。"},
    {"100 cells",
     [](SaveData& s) {
         s.hightLimit = s.wideLimit = 10;
         // Cells left over from the base game would push the total past 100 and repeat
         // coordinates.
         s.blockDatas->clear();
         // Fills the board exactly once, from 0,0 to 9,9 at i = 99.
         for (int i = 0; i < 100; ++i) AddCell(s, {1, 1, 1, 1, 1, i % 10, i / 10});
     },
     nullptr},
    {"null cell", [](SaveData& s) { s.blockDatas->emplace_back(); }, "地块为空。"},
    {"x = wideLimit", [](SaveData& s) { AddCell(s, {1, 1, 1, 1, 1, 5, 0}); }, "地块坐标越界。"},
    {"y -1", [](SaveData& s) { AddCell(s, {1, 1, 1, 1, 1, 0, -1}); }, "地块坐标越界。"},
    {"same x and y", [](SaveData& s) { AddCell(s, {3, 1, 1, 1, 1, 0, 0}); }, "地块坐标重复。"},
    {"kind 0", [](SaveData& s) { AddCell(s, {0, 1, 1, 1, 1, 2, 2}); }, "地块类型或大陆无效。"},
    {"kind 8", [](SaveData& s) { AddCell(s, {8, 1, 1, 1, 1, 2, 2}); }, "地块类型或大陆无效。"},
    {"land 5", [](SaveData& s) { AddCell(s, {1, 5, 1, 1, 1, 2, 2}); }, "地块类型或大陆无效。"},
    {"wonder level 0", [](SaveData& s) { AddCell(s, {4, 1, 0, 1, 1, 2, 2}); }, nullptr},
    {"wonder level 99", [](SaveData& s) { AddCell(s, {4, 1, 99, 1, 1, 2, 2}); }, nullptr},
    {"wonder level 100", [](SaveData& s) { AddCell(s, {4, 1, 100, 1, 1, 2, 2}); }, "地块等级无效。"},
    {"beast level 0", [](SaveData& s) { AddCell(s, {5, 1, 0, 1, 1, 2, 2}); }, "地块等级无效。"},
    {"bomb level 8", [](SaveData& s) { AddCell(s, {7, 1, 8, 1, 1, 2, 2}); }, nullptr},
    {"food level 6", [](SaveData& s) { AddCell(s, {2, 1, 6, 1, 1, 2, 2}); }, "资源地块等级越界。"},
    {"food level 9", [](SaveData& s) { AddCell(s, {2, 1, 9, 1, 1, 2, 2}); }, "地块等级无效。"},
    {"negative skill count", [](SaveData& s) { (*s.skillCounts)[4] = -1; }, "技能统计无效。"},
    {"skill counts missing", [](SaveData& s) { s.skillCounts.reset(); }, nullptr},
};

TEST(SaveDataLimitsTest, EachRuleAcceptsAndRejectsAtItsBounds) {
    const game::SaveDataLimits limits = TestLimits();
    for (const RuleCase& c : kRuleCases) {
        SCOPED_TRACE(c.name);
        // Built anew for every row so that no edit leaks into the next. The edited game stands
        // between two default slots, which also shows that Validate looks beyond the first slot.
        std::vector<SaveData> slots = {SaveData{}, GameSlot(), SaveData{}};
        c.change(slots[1]);
        if (!c.message) {
            EXPECT_NO_THROW(limits.Validate(slots));
            continue;
        }
        try {
            limits.Validate(slots);
            // Records the failure without leaving the test, so the remaining rows still run.
            ADD_FAILURE() << "accepted";
        } catch (const game::InvalidDataError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

// The values here would be refused in a slot that holds a game; with exist false none of them is
// looked at.
TEST(SaveDataLimitsTest, EmptySlotPassesWhateverItHolds) {
    SaveData junk;
    junk.exist = false;
    junk.hard = -5;
    junk.speed = -1;
    junk.limits.reset();
    junk.pool.reset();
    junk.blockDatas.reset();
    junk.skillCounts.reset();
    std::vector<SaveData> slots = {junk, junk, junk};
    EXPECT_NO_THROW(TestLimits().Validate(slots));
    EXPECT_FALSE(slots[0].skillCounts.has_value()) << "empty slots are left as they are";
}

// The expected length is max(20, skills): 5 and 20 skills both give 20 entries, 33 skills give 33.
// Counts already present keep their places and the rest become 0.
TEST(SaveDataLimitsTest, SkillCountsAreCompletedToTheLargerOfTwentyAndSkills) {
    for (int skills : {5, 20, 33}) {
        SCOPED_TRACE(skills);
        std::vector<SaveData> slots = {GameSlot(), SaveData{}, SaveData{}};
        slots[0].skillCounts = std::vector<int>{4, 5, 6};
        // The table sizes are passed as ages, technologies, skills, heroes.
        game::SaveDataLimits(7, 30, skills, 10).Validate(slots);
        std::vector<int> expected(std::max(20, skills), 0);
        expected[0] = 4, expected[1] = 5, expected[2] = 6;
        EXPECT_EQ(*slots[0].skillCounts, expected);
    }
}

// Both games are bad in different fields, so the message tells which slot was examined first.
TEST(SaveDataLimitsTest, FirstInvalidSlotDecidesTheMessage) {
    std::vector<SaveData> slots = {GameSlot(), GameSlot(), SaveData{}};
    slots[0].speed = 0;
    slots[1].hard = 9;
    try {
        TestLimits().Validate(slots);
        FAIL();
    } catch (const game::InvalidDataError& error) {
        EXPECT_STREQ(error.what(), "移动距离无效。");
    }
}

TEST(SaveDataLimitsTest, SlotCountAndTableSizesAreChecked) {
    std::vector<SaveData> two(2);
    try {
        TestLimits().Validate(two);
        FAIL();
    } catch (const game::InvalidDataError& error) {
        EXPECT_STREQ(error.what(), "需要三个存档槽位。");
    }
    // The sizes are checked in the constructor, before any slot is seen. Zero ages and a negative
    // hero count stand for tables that were not loaded.
    for (auto make : std::vector<std::function<void()>>{
             [] { game::SaveDataLimits(0, 1, 1, 1); }, [] { game::SaveDataLimits(1, 1, 1, -1); }}) {
        try {
            make();
            ADD_FAILURE();
        } catch (const game::InvalidDataError& error) {
            EXPECT_STREQ(error.what(), "游戏配置未加载，无法校验存档。");
        }
    }
}

}  // namespace
