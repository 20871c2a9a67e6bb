#pragma once
// Draws the node's image or text four more times, shifted by effectDistance
// in effectColor, behind the graphic: a cheap outline.
#include "engine/core/Math.h"

namespace engine {

struct Outline {
    Color effectColor = Color(0, 0, 0, 0.5f);
    Vec2 effectDistance = Vec2(1, -1);
};

}  // namespace engine
