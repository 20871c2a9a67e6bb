#pragma once
// The colours the game's panels share: light title and body text on the dark
// panels, the dark text on gold buttons and ribbons, the veil that dims the
// screen behind a window, and the tints of a button under the pointer.
#include "engine/core/Math.h"

namespace game::palette {

inline constexpr engine::Color kTitleOnDark = engine::Color::Hex(0xf6dfa4);
inline constexpr engine::Color kTextOnDark = engine::Color::Hex(0xf4ede0);
inline constexpr engine::Color kTextOnGold = engine::Color::Hex(0x2a1d16);
// Second lines, dates and hints on the dark panels.
inline constexpr engine::Color kDimOnDark = engine::Color::Hex(0xd8c9a0);
// Dark enough that what lies behind a window reads as out of play, light
// enough that the player still sees where the window came from.
inline constexpr engine::Color kVeil{0.02f, 0.015f, 0.03f, 0.72f};
inline constexpr engine::Color kButtonHovered{1, 0.86f, 0.55f, 1};
inline constexpr engine::Color kButtonPressed{0.85f, 0.7f, 0.45f, 1};
inline constexpr engine::Color kButtonDisabled{0.45f, 0.45f, 0.45f, 0.8f};

}  // namespace game::palette
