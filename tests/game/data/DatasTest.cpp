/*
 * Checks how Datas turns the weights in gailv into a shuffled bag of block kinds and deals from
 * it, one kind per NewBlock, with poolNumber as the cursor into pool. The fixture records queued
 * blocks in a vector, so a test sets weights, builds a bag with NewPoor, draws, and compares the
 * record with the bag and cursor. In gailv and lows the index is the block kind.
 */
#include "game/data/Datas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace game {
namespace {

struct Queued {
    int x, y, kind, level;
};

// A Datas wired the way the battle scene wires it: a seeded random source and
// a queue that records what World::NewBlock would receive.
class DatasPool : public ::testing::Test {
protected:
    void SetUp() override {
        datas.random = &random;
        datas.queueBlock = [this](int x, int y, game::BlockKind kind, int level) {
            queued.push_back({x, y, game::ToNumber(kind), level});
        };
        datas.lows = {0, 1, 1, 1, 1, 1, 1, 1};
    }

    // A kind missing from the bag gets no entry, so an expected map must leave out kinds of weight
    // 0.
    std::map<int, int> CountKinds(const std::vector<int>& kinds) {
        std::map<int, int> counts;
        for (int k : kinds) counts[k] += 1;
        return counts;
    }

    // GoogleTest builds a new fixture for each test, so each one starts from seed 7 with an empty
    // queue.
    engine::Random random{7};
    Datas datas;
    std::vector<Queued> queued;
};

TEST_F(DatasPool, ThreeKindsOfWeightOneComeOnceEachThenANewBagStarts) {
    datas.gailv = {0, 1, 1, 1, 0, 0, 0, 0};
    datas.NewPoor();
    // The weights add up to 3, so these draws use up the bag; the cursor then rests at 3 until the
    // next draw rebuilds.
    for (int i = 0; i < 3; ++i) datas.NewBlock();

    ASSERT_EQ(queued.size(), 3u);
    std::set<int> firstBag;
    for (const Queued& q : queued) firstBag.insert(q.kind);
    EXPECT_EQ(firstBag, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(datas.poolNumber, 3);

    datas.NewBlock();
    ASSERT_EQ(queued.size(), 4u);
    EXPECT_EQ(datas.poolNumber, 1) << "the fourth draw must come from a freshly built bag";
    EXPECT_EQ(datas.pool.size(), 3u);
    EXPECT_EQ(queued[3].kind, datas.pool[0]);
}

TEST_F(DatasPool, EveryDrawQueuesAtAnyFreeCellWithTheKindsStartingLevel) {
    datas.gailv = {0, 2, 2, 2, 0, 1, 1, 1};
    datas.lows = {0, 3, 2, 4, 1, 1, 5, 1};
    datas.NewPoor();
    // The weights add up to 9, so nine draws deal one whole bag and reach each weighted kind; kind
    // 3, for example, must arrive at level 4.
    for (int i = 0; i < 9; ++i) datas.NewBlock();
    ASSERT_EQ(queued.size(), 9u);
    for (const Queued& q : queued) {
        SCOPED_TRACE(q.kind);
        EXPECT_EQ(q.x, Datas::AnyCell);
        EXPECT_EQ(q.y, Datas::AnyCell);
        EXPECT_EQ(q.level, datas.lows[q.kind]);
    }
}

TEST_F(DatasPool, ABagHoldsEachKindExactlyAsOftenAsItsWeight) {
    const std::vector<std::vector<int>> weightTables = {
        {0, 4, 5, 3, 0, 1, 0, 0},
        {0, 0, 7, 0, 0, 0, 0, 0},
        {0, 3, 6, 5, 0, 0, 6, 6},
        {0, 2500, 2500, 2500, 0, 2500, 0, 0},  // the largest pool a save accepts
    };
    for (const auto& weights : weightTables) {
        SCOPED_TRACE(::testing::PrintToString(weights));
        datas.gailv = weights;
        // Starting from a cursor other than 0 lets the check below show that NewPoor resets it.
        datas.poolNumber = 5;
        datas.NewPoor();
        EXPECT_EQ(datas.poolNumber, 0);
        std::map<int, int> expected;
        for (int k = 0; k < static_cast<int>(weights.size()); ++k)
            if (weights[k] > 0) expected[k] = weights[k];
        EXPECT_EQ(CountKinds(datas.pool), expected);
    }
}

TEST_F(DatasPool, RebuildingDiscardsWhatWasLeftOfTheOldBag) {
    datas.gailv = {0, 1, 1, 1, 0, 0, 0, 0};
    datas.NewPoor();
    datas.NewBlock();
    // Only kind 7 has weight now, so a leftover 1, 2 or 3 would show up in the new bag.
    datas.gailv = {0, 0, 0, 0, 0, 0, 0, 2};
    datas.NewPoor();
    EXPECT_EQ(datas.pool, (std::vector<int>{7, 7}));
    datas.NewBlock();
    EXPECT_EQ(queued.back().kind, 7);
}

TEST_F(DatasPool, TheShuffleFollowsTheSeedAndPutsEveryKindFirstSometimes) {
    datas.gailv = {0, 4, 5, 3, 0, 1, 0, 0};
    std::set<int> leaders;
    std::set<std::vector<int>> orders;
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        random.Seed(seed);
        datas.NewPoor();
        std::vector<int> first = datas.pool;
        // The second build starts from a different old pool than the first, so equal bags also
        // show that the old order has no influence.
        random.Seed(seed);
        datas.NewPoor();
        ASSERT_EQ(datas.pool, first) << "seed " << seed << " must give the same bag twice";
        leaders.insert(first.front());
        orders.insert(first);
    }
    // Kind 5 fills one of 13 places, so an even shuffle puts it first about 15 times in 200.
    EXPECT_EQ(leaders, (std::set<int>{1, 2, 3, 5}));
    EXPECT_GT(orders.size(), 150u) << "bags should differ from seed to seed";
}

TEST_F(DatasPool, APoolCursorPastTheEndOfAShorterBagRebuilds) {
    // A loaded game may hold a cursor at the very end of its bag.
    datas.gailv = {0, 0, 1, 0, 0, 0, 0, 0};
    // Kind 3 has no weight any more, so drawing a 2 proves the bag was rebuilt from the current
    // weights.
    datas.pool = {3, 3};
    datas.poolNumber = 2;
    datas.NewBlock();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].kind, 2);
}

TEST_F(DatasPool, WeightsOfNothingQueueNothingInsteadOfReadingAnEmptyBag) {
    std::vector<std::string> warnings;
    engine::Log::SetCapture([&](engine::LogLevel level, const std::string& line) {
        if (level == engine::LogLevel::Warning) warnings.push_back(line);
    });
    datas.gailv = {0, 0, 0, 0, 0, 0, 0, 0};
    datas.NewBlock();
    // The capture refers to the local warnings, so it has to be removed before the test returns.
    engine::Log::SetCapture(nullptr);

    EXPECT_TRUE(queued.empty());
    EXPECT_TRUE(datas.pool.empty());
    ASSERT_EQ(warnings.size(), 1u);
    // rfind from position 0 can only match at the start, so this tests the line's prefix.
    EXPECT_EQ(warnings[0].rfind("[Datas] ", 0), 0u);
}

}  // namespace
}  // namespace game
