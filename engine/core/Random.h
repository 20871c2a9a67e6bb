#pragma once
// The game's one seeded random source. The same seed gives the same sequence
// on every platform (no std:: distributions, whose results differ between
// standard libraries), so headless runs and tests are repeatable.
#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }

    // Restarts the sequence from seed.
    void Seed(uint64_t seed);
    // Where the sequence stands: Seed(State()) later goes on from here.
    uint64_t State() const { return state_; }
    // Next raw 64 bits.
    uint64_t Next();
    // Uniform int in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    // Uniform float in [0, 1].
    float Value();

private:
    uint64_t state_ = 0;
};

}  // namespace engine
