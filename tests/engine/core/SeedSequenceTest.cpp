#include "engine/core/SeedSequence.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using engine::SeedSequence;

std::vector<uint64_t> FirstSeeds(uint64_t first, int count) {
    SeedSequence seeds(first);
    std::vector<uint64_t> out;
    for (int i = 0; i < count; ++i) out.push_back(seeds.Next());
    return out;
}

TEST(SeedSequence, TheFirstGameTakesTheRunsOwnSeedAndEachLaterOneFollowsTheSeedBefore) {
    for (uint64_t first : {0ull, 1ull, 7ull, 4294967295ull, 18446744073709551615ull}) {
        SCOPED_TRACE(first);
        std::vector<uint64_t> seeds = FirstSeeds(first, 5);
        EXPECT_EQ(seeds[0], first);
        for (size_t i = 1; i < seeds.size(); ++i) {
            EXPECT_EQ(seeds[i], SeedSequence::After(seeds[i - 1]));
            // Short enough to read out: at most ten digits.
            EXPECT_LE(seeds[i], 4294967295ull);
        }
        // A run replayed from its seed deals the same games.
        EXPECT_EQ(FirstSeeds(first, 5), seeds);
        EXPECT_EQ(SeedSequence(first).First(), first);
    }
}

TEST(SeedSequence, ALaterGamesSeedStartsTheSameSequenceAsARunOfThatSeed) {
    // Reporting game 3's seed is enough: a run started with it deals game 3
    // first, and the games that followed it after.
    std::vector<uint64_t> run = FirstSeeds(7, 6);
    std::vector<uint64_t> fromThird = FirstSeeds(run[2], 4);
    EXPECT_EQ(fromThird, std::vector<uint64_t>(run.begin() + 2, run.end()));
}

TEST(SeedSequence, SeedsFollowingDifferentSeedsDiffer) {
    std::set<uint64_t> next;
    for (uint64_t seed = 0; seed < 1000; ++seed) next.insert(SeedSequence::After(seed));
    EXPECT_EQ(next.size(), 1000u);
}

TEST(SeedSequence, SeedsFromTheSystemsEntropyDifferFromStartToStart) {
    // Eight draws of 32 bits are all alike once in 2^224 runs.
    std::set<uint64_t> drawn;
    for (int i = 0; i < 8; ++i) {
        uint64_t seed = SeedSequence::FromEntropy();
        EXPECT_LE(seed, 4294967295ull);
        drawn.insert(seed);
    }
    EXPECT_GT(drawn.size(), 1u);
}

}  // namespace
