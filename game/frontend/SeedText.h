#pragma once
// The seed of the game in play, as a player reporting a problem reads it out:
// "Seed 1234567" / "种子 1234567", in small quiet type at the foot of the
// settings panel, the game-over and victory screens and each filled save slot.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "game/settings/Language.h"

namespace engine {
class Node;
}

namespace game {

class SeedText {
public:
    static constexpr int kFontSize = 24;

    // "Seed N" or "种子 N"; empty without a seed.
    static std::string Text(std::optional<uint64_t> seed, Language language);
    // A label named "Seed" under parent, centred at `at` and `width` wide, empty until filled.
    static engine::Node* Build(engine::Node& parent, engine::Vec2 at, float width);
    // Fills label (which may be none) with Text(seed, language).
    static void Show(engine::Node* label, std::optional<uint64_t> seed, Language language);
};

}  // namespace game
