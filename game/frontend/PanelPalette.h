#pragma once
// The colours the game's panels share: light title and body text on the dark
// panels, and the dark text on gold buttons and ribbons.
#include "engine/core/Math.h"

namespace game::palette {

inline constexpr engine::Color kTitleOnDark = engine::Color::Hex(0xf6dfa4);
inline constexpr engine::Color kTextOnDark = engine::Color::Hex(0xf4ede0);
inline constexpr engine::Color kTextOnGold = engine::Color::Hex(0x2a1d16);

}  // namespace game::palette
