#pragma once
// A text label drawn in the game's font inside its node's rectangle, wrapped
// where the Unicode line-breaking rules allow, optionally shrunk to fit (and
// then, if asked, wrapped when one line would not fit at the smallest size).
#include <string>

#include "engine/core/Math.h"

namespace engine {

enum class TextAlign {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

struct Text {
    std::string text;             // UTF-8; "\n" breaks a line
    int fontSize = 32;            // in reference-frame units
    bool bestFit = false;         // pick the largest size in [minSize, maxSize] that fits
    int minSize = 10;
    int maxSize = 40;
    TextAlign alignment = TextAlign::MiddleCenter;
    Color color = Color::Black();
    bool wrap = true;             // wrap at the rectangle's width; otherwise one line per "\n"
    // With bestFit and wrap off: a text that fits on one line at no size down
    // to minSize wraps at the rectangle's width instead, at the largest size
    // whose lines fit, rather than reach out of its rectangle.
    bool wrapWhenTight = false;
    float lineSpacing = 1.0f;
    bool raycastTarget = false;   // labels let hits through unless asked
};

}  // namespace engine
