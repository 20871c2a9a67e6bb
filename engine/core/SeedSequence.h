#pragma once
// The seeds of the games one run plays after each other. The first is the
// run's own seed (the command line's, a recording's, or one drawn from the
// system's entropy); each later one is a fixed mix of the one before, so a
// run replayed from its seed deals every game of it again, and each game's
// seed alone deals that game's board. Seeds the sequence makes fit in 32 bits
// (at most ten digits), short enough for a player to read out.
#include <cstdint>

namespace engine {

class SeedSequence {
public:
    explicit SeedSequence(uint64_t first) : first_(first), next_(first) {}

    // The run's own seed.
    uint64_t First() const { return first_; }
    // The seed of the next game: First() the first time, then a mix of the seed before.
    uint64_t Next();
    // The seed that follows seed in every sequence.
    static uint64_t After(uint64_t seed);
    // A seed from the system's entropy (std::random_device), below 2^32.
    static uint64_t FromEntropy();

private:
    uint64_t first_;
    uint64_t next_;
    bool started_ = false;
};

}  // namespace engine
