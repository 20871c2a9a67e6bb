#pragma once
// What a pointer handler is told: which pointer (-1 primary mouse button,
// 0.. touch fingers), where it is in screen pixels, and where it was pressed.
#include "engine/core/Math.h"

namespace engine {

class Node;

struct PointerEvent {
    int pointerId = -1;
    Vec2 position;        // screen pixels, origin bottom left
    Vec2 pressPosition;
    Node* pointerEnter = nullptr;  // frontmost hit under the pointer
    Node* pointerPress = nullptr;  // the node that took the press
    bool eligibleForClick = false;
};

}  // namespace engine
