#pragma once
// A rectangular clipping mask: nothing below the node draws or is hit
// outside the node's rectangle.

namespace engine {

struct Mask {
    bool enabled = true;
};

}  // namespace engine
