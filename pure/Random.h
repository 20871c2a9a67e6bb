#pragma once
// The game's one seeded random algorithm, in a home of its own that needs
// nothing but the standard library, so that the engine and the game's pure
// rules (game/core) draw from the same sequence. The same seed gives the same
// sequence on every platform (no std:: distributions, whose results differ
// between standard libraries), so headless runs and tests are repeatable.
#include <cstdint>

namespace pure {

class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }

    // Restarts the sequence from seed.
    void Seed(uint64_t seed) { state_ = seed; }
    // Where the sequence stands: Seed(State()) later goes on from here.
    uint64_t State() const { return state_; }
    // Next raw 64 bits.
    uint64_t Next() {
        // splitmix64: tiny, fast and well distributed; quality is plenty for a game.
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform int in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
        // Rejection keeps the draw unbiased for spans that do not divide 2^64.
        uint64_t limit = UINT64_MAX - UINT64_MAX % span;
        uint64_t r;
        do { r = Next(); } while (r >= limit);
        return static_cast<int>(minInclusive + static_cast<int64_t>(r % span));
    }
    // Uniform float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive) { return minInclusive + (maxInclusive - minInclusive) * Value(); }
    // Uniform float in [0, 1].
    float Value() {
        // 24 random bits give every float step of [0, 1].
        return static_cast<float>(Next() >> 40) / static_cast<float>((1u << 24) - 1);
    }
    bool operator==(const Random&) const = default;

private:
    uint64_t state_ = 0;
};

}  // namespace pure
