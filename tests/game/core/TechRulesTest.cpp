#include "game/core/TechRules.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using game::NewTechJson;
using game::TechRules;

struct NeedCase {
    int difficulty, chosen, age;
    bool lastOfFinalAge;
    int current, expected;
};

TEST(TechRulesTest, NextNeedByDifficulty) {
    const NeedCase cases[] = {
        // The first choice of a game (n = 1, era 0).
        {1, 1, 0, false, 6, 8},
        {2, 1, 0, false, 6, 8},
        {3, 1, 0, false, 15, 14},
        {4, 1, 0, false, 15, 16},
        // Later: the era weighs in beside the count.
        {1, 10, 2, false, 0, 10 + 8 + 7},
        {2, 10, 2, false, 0, 20 + 10 + 6},
        {3, 10, 2, false, 0, 40 + 4 + 10},
        {4, 10, 2, false, 0, 60 + 14 + 10},
        // The last technology of the final era: a fixed need, whatever the count.
        {1, 41, 6, true, 99, 300},
        {2, 3, 6, true, 99, 300},
        {3, 41, 6, true, 99, 800},
        {4, 7, 6, true, 99, 800},
        // The last of an earlier era is no end, nor is a non-last choice in the final era.
        {2, 20, 3, true, 0, 40 + 15 + 6},
        {2, 41, 6, false, 0, 82 + 30 + 6},
        // Unknown difficulties keep the need.
        {0, 5, 1, false, 42, 42},
        {5, 5, 6, true, 42, 42},
    };
    for (const NeedCase& c : cases) {
        SCOPED_TRACE("difficulty " + std::to_string(c.difficulty) + " n " + std::to_string(c.chosen) + " era " +
                     std::to_string(c.age) + (c.lastOfFinalAge ? " last" : ""));
        EXPECT_EQ(TechRules::NextNeed(c.difficulty, c.chosen, c.age, c.lastOfFinalAge, c.current), c.expected);
    }
}

std::vector<NewTechJson> Table(const std::vector<int>& ages) {
    std::vector<NewTechJson> table;
    for (int i = 0; i < static_cast<int>(ages.size()); ++i) {
        NewTechJson t;
        t.number = i;
        t.age = ages[i];
        table.push_back(t);
    }
    return table;
}

std::vector<int> Numbers(const std::vector<NewTechJson>& offer) {
    std::vector<int> out;
    for (const NewTechJson& t : offer) out.push_back(t.number);
    return out;
}

TEST(TechRulesTest, OfferIsTheEraInTableOrderWithoutChosenOnes) {
    // Row 0 belongs to no era; eras interleave in the table.
    auto table = Table({-1, 0, 1, 0, 0, 1, 0, 0});
    EXPECT_EQ(Numbers(TechRules::Offer(table, {}, 0)), (std::vector<int>{1, 3, 4, 6, 7}));
    EXPECT_EQ(Numbers(TechRules::Offer(table, {0, 4, 1}, 0)), (std::vector<int>{3, 6, 7}));
    EXPECT_EQ(Numbers(TechRules::Offer(table, {}, 1)), (std::vector<int>{2, 5}));
    EXPECT_TRUE(TechRules::Offer(table, {1, 3, 4, 6, 7}, 0).empty());
    EXPECT_TRUE(TechRules::Offer(table, {}, 2).empty());
    for (int age = 0; age <= TechRules::kFinalAge + 1; ++age) {
        auto offer = Numbers(TechRules::Offer(table, {}, age));
        EXPECT_EQ(std::count(offer.begin(), offer.end(), 0), 0) << "era " << age;
    }
}

}  // namespace
