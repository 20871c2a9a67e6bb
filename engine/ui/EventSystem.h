#pragma once
// Sends pointer events to screen objects: the frontmost graphic under a
// pointer is hit, and each event goes to the nearest node on its parent
// chain that takes it. Every pointer (-1 the primary mouse button, 0.. the
// touch fingers) keeps its own hover chain and pressed node.
#include <map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/DrawItem.h"
#include "engine/ui/PointerEvent.h"

namespace engine {

class Engine;
class Node;

class EventSystem {
public:
    explicit EventSystem(Engine& engine) : engine_(engine) {}

    // The frontmost node that catches hits at a screen point, or nullptr.
    Node* Raycast(Vec2 screen);
    void PointerMove(int pointerId, Vec2 screen);
    void PointerDown(int pointerId, Vec2 screen);
    void PointerUp(int pointerId, Vec2 screen);
    // The pointer is gone without a release (focus loss, cancelled touch): no click.
    void PointerCancel(int pointerId);
    // The pointer's event record, or nullptr when unknown.
    const PointerEvent* Pointer(int pointerId) const;
    // True when any pointer is over a node that catches hits.
    bool IsPointerOverObject(int pointerId) const;
    // Forgets a node that leaves the tree.
    void NodeGone(Node* node);
    // Makes the next raycast collect the tree again.
    void Invalidate() { fresh_ = false; }

private:
    struct PointerState {
        PointerEvent event;
        std::vector<Node*> hovered;  // the hit and its ancestors
    };
    void UpdateHover(PointerState& p, Node* hit);
    Node* HandlerFor(Node* hit) const;
    bool Interactable(Node* node) const;

    Engine& engine_;
    std::map<int, PointerState> pointers_;
    std::vector<DrawItem> items_;
    bool fresh_ = false;
};

}  // namespace engine
