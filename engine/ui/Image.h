#pragma once
// A picture (or a plain colour when no picture is set) filling its node's
// rectangle, optionally cut to a filled fraction or kept at its own aspect.
#include <string>

#include "engine/core/Math.h"

namespace engine {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

struct Image {
    std::string picture;          // resource path without extension ("Pictures/Blocks/block_3"); empty: plain colour
    Color color = Color::White(); // tint; multiplies the picture
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;         // 0..1 of the picture shown by the fill method
    bool fillFromEnd = false;     // horizontal: from the right; vertical: from the top; radial: counter-clockwise
    bool preserveAspect = false;  // fit the picture's own aspect inside the rectangle
    bool raycastTarget = true;    // catches pointer hits
};

}  // namespace engine
