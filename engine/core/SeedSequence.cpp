#include "engine/core/SeedSequence.h"

#include <random>

#include "engine/core/Random.h"

namespace engine {

uint64_t SeedSequence::Next() {
    if (started_) next_ = After(next_);
    started_ = true;
    return next_;
}

uint64_t SeedSequence::After(uint64_t seed) {
    // The first draw of the random source that seed starts; its upper half as the next seed.
    return Random(seed).Next() >> 32;
}

uint64_t SeedSequence::FromEntropy() {
    std::random_device device;
    return static_cast<uint64_t>(device()) & 0xFFFFFFFFull;
}

}  // namespace engine
