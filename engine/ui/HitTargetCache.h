#pragma once
// The graphics that can catch a pointer hit, in drawing order, kept between
// raycasts. Every use checks the list against the tree: a node that moved has
// its subtree placed again; a change of the tree that can reach a hit target,
// of a hit flag, of the screen, or a node leaving, collects the list anew.
// Changes inside subtrees that hold no hit target (shades, marks, effects
// switched on and off) are watched, not collected.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Engine;
class Node;

class HitTargetCache {
public:
    // One graphic that catches hits: raycast target, outside any group that lets hits pass.
    struct Target {
        Node* node = nullptr;
        Affine world;    // node space -> screen pixels
        Affine toLocal;  // its inverse
        Rect local;      // the node's rectangle in its own space
        Rect clip;       // screen pixels; valid when clipped
        bool clipped = false;
    };

    // The targets as the tree stands now, frontmost last.
    const std::vector<Target>& Current(Engine& engine);
    // The tree changed at where (nullptr: anywhere); the engine calls it for
    // every change of shape or activity.
    void TreeChanged(const Node* where);
    // The node moved among its siblings (nothing else changed).
    void SiblingMoved(const Node& node);
    // Collects the whole list at the next use.
    void Clear();

private:
    // What a node's placement is made of, compared bit for bit.
    struct Placement {
        Vec2 anchoredPosition, sizeDelta, localScale, anchorMin, anchorMax, pivot;
        float rotation = 0;
        int fitterMode = -1;  // -1: no fitter
        float fitterRatio = 0;
    };
    // Everything of a node but its placement that decides what it adds to the list.
    struct Flags {
        uint32_t bits = 0;
        int sortOrder = 0;
        bool operator==(const Flags&) const = default;
    };
    // What a use compares of one node the collection walked, in tree order.
    struct Check {
        Node* node = nullptr;
        Placement placement;
        Flags flags;
        bool placed = false;  // its placement matters: a target is at or below it
    };
    // Where that node stands.
    struct Record {
        int parent = -1;  // record index; -1 for a root object
        int end = 0;      // one past the last record of its subtree
        int target = -1;  // index in targets_, or -1
        Affine world;
        Rect local;
        Rect clip;  // what its children inherit
        bool clipped = false;
    };

    static Placement PlacementOf(const Node& n);
    static bool SamePlacement(const Node& n, const Placement& p);
    static Flags FlagsOf(const Node& n);
    // True when a subtree (switched off or not) may hold a hit target: one
    // with a raycast target, or one too big to look through.
    static bool MayHoldTargets(const Node& root);
    static bool MayHoldTargets(const Node& n, int& budget);
    // True when an ancestor of where is switched off or lets hits pass: what
    // where holds cannot be hit until that ancestor changes.
    static bool HiddenFromHits(const Node& where);
    void Rebuild(Engine& engine);
    // Records n and its subtree; true when a target is among them.
    bool Walk(Node& n, int parent, int order, std::vector<std::pair<int, int>>& kept);
    // Places records [first, records_[first].end) again from their parents.
    void Replace(int first);
    // Moves the records of a node that moved among its siblings to where it
    // stands now; false when they cannot be moved alone.
    bool Reorder(const Node& node);
    bool Valid(Engine& engine);

    std::vector<Check> checks_;
    std::vector<Record> records_;
    std::vector<Target> targets_;
    std::vector<std::pair<int, int>> kept_;  // the collection's scratch list, kept for its room
    // Subtrees changed since the collection that held no hit target then.
    std::vector<const Node*> watched_;
    // Nodes holding targets that moved among their siblings since the collection, in order.
    std::vector<const Node*> reordered_;
    Vec2 screen_{-1, -1};
    float scale_ = 0;
    bool fresh_ = false;
};

}  // namespace engine
