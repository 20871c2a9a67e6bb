#include "engine/core/SeedSequence.h"

#include <random>

namespace engine {

uint64_t SeedSequence::Next() {
    if (started_) next_ = After(next_);
    started_ = true;
    return next_;
}

uint64_t SeedSequence::After(uint64_t seed) {
    // One splitmix64 step; its upper half as the next seed.
    uint64_t z = seed + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return (z ^ (z >> 31)) >> 32;
}

uint64_t SeedSequence::FromEntropy() {
    std::random_device device;
    return static_cast<uint64_t>(device()) & 0xFFFFFFFFull;
}

}  // namespace engine
