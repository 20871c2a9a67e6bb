#pragma once
// An overlay surface: its subtree draws above every surface of a lower sort
// order, whatever its place in the tree. Root objects are surfaces of order 0.

namespace engine {

struct Canvas {
    int sortOrder = 0;
    bool overrideSorting = true;  // a nested surface sorts on its own
};

}  // namespace engine
