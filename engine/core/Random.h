#pragma once
// The engine's random source is the game's one seeded algorithm (pure/Random),
// shared with the game's pure rules so that both draw from one sequence.
#include "pure/Random.h"

namespace engine {

using Random = pure::Random;

}  // namespace engine
