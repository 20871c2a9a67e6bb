#pragma once
// Resizes its node to keep a width/height ratio, from its own width, its own
// height, or fitted inside / around its parent.

namespace engine {

enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

struct AspectRatioFitter {
    AspectMode mode = AspectMode::FitInParent;
    float aspectRatio = 16.0f / 9.0f;
};

}  // namespace engine
