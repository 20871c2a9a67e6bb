#pragma once
// One graphic of the frame in drawing order, with everything inherited from
// its ancestors resolved: transform, group alpha, clipping, hit blocking.
#include "engine/core/Math.h"

namespace engine {

class Node;

struct DrawItem {
    Node* node = nullptr;
    Affine world;             // node space -> screen pixels
    Rect local;               // the node's rectangle in its own space
    float alpha = 1;          // product of the groups above
    Rect clip;                // screen pixels; valid when clipped
    bool clipped = false;
    bool blocksRaycasts = true;
    bool interactable = true;
};

}  // namespace engine
