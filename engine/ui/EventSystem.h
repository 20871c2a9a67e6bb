#pragma once
// Sends pointer events to screen objects: the frontmost graphic under a
// pointer is hit, and each event goes to the nearest node on its parent
// chain that takes it. Every pointer (-1 the primary mouse button, 0.. the
// touch fingers) keeps its own hover chain and pressed node.
#include <map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/HitTargetCache.h"
#include "engine/ui/PointerEvent.h"

namespace engine {

class Engine;
class Node;

class EventSystem {
public:
    explicit EventSystem(Engine& engine) : engine_(engine) {}

    // The frontmost node that catches hits at a screen point as the tree stands now, or nullptr.
    Node* Raycast(Vec2 screen);
    // Every graphic that catches hits as the tree stands now, frontmost last.
    const std::vector<HitTargetCache::Target>& HitTargets() { return hits_.Current(engine_); }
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
    // The tree changed shape or activity at where (nullptr: anywhere).
    void TreeChanged(const Node* where) { hits_.TreeChanged(where); }
    // The node moved among its siblings.
    void SiblingMoved(const Node& node) { hits_.SiblingMoved(node); }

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
    HitTargetCache hits_;
};

}  // namespace engine
