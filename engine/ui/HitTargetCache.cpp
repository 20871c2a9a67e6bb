#include "engine/ui/HitTargetCache.h"

#include <algorithm>
#include <cstring>

#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// Subtrees of more nodes than this count as holding a target unlooked: a
// change there collects the list again rather than being searched on every use.
constexpr int kLookBudget = 64;
// Watched subtrees beyond this many collect the list again (the shades and
// marks of a board are a few dozen, switched on and off again and again).
constexpr size_t kMaxWatched = 256;

enum FlagBit : uint32_t {
    kImageTarget = 1,
    kTextTarget = 2,
    kGroup = 4,
    kGroupBlocks = 8,
    kMask = 16,
    kCanvas = 32,
    kCanvasOverrides = 64,
};

bool CatchesHits(const Node& n) { return (n.image && n.image->raycastTarget) || (n.text && n.text->raycastTarget); }
// Its group lets hits pass: nothing at or below it is hit.
bool StopsHits(const Node& n) { return n.group && !n.group->blocksRaycasts; }

}  // namespace

HitTargetCache::Placement HitTargetCache::PlacementOf(const Node& n) {
    Placement p;
    p.anchoredPosition = n.anchoredPosition;
    p.sizeDelta = n.sizeDelta;
    p.localScale = n.localScale;
    p.anchorMin = n.anchorMin;
    p.anchorMax = n.anchorMax;
    p.pivot = n.pivot;
    p.rotation = n.rotation;
    if (n.fitter) {
        p.fitterMode = static_cast<int>(n.fitter->mode);
        p.fitterRatio = n.fitter->aspectRatio;
    }
    return p;
}

bool HitTargetCache::SamePlacement(const Node& n, const Placement& p) {
    // Bit for bit: a placement written again with the same value is no move.
    auto same = [](auto a, auto b) {
        static_assert(sizeof(a) == sizeof(b));
        return std::memcmp(&a, &b, sizeof(a)) == 0;
    };
    // The fields that change most come first.
    if (!same(n.anchoredPosition, p.anchoredPosition) || !same(n.sizeDelta, p.sizeDelta) ||
        !same(n.localScale, p.localScale) || !same(n.rotation, p.rotation) || !same(n.anchorMin, p.anchorMin) ||
        !same(n.anchorMax, p.anchorMax) || !same(n.pivot, p.pivot))
        return false;
    if (!n.fitter) return p.fitterMode < 0;
    return p.fitterMode == static_cast<int>(n.fitter->mode) && same(n.fitter->aspectRatio, p.fitterRatio);
}

HitTargetCache::Flags HitTargetCache::FlagsOf(const Node& n) {
    Flags f;
    if (n.image && n.image->raycastTarget) f.bits |= kImageTarget;
    if (n.text && n.text->raycastTarget) f.bits |= kTextTarget;
    if (n.group) {
        f.bits |= kGroup;
        if (n.group->blocksRaycasts) f.bits |= kGroupBlocks;
    }
    if (n.mask && n.mask->enabled) f.bits |= kMask;
    if (n.canvas) {
        f.bits |= kCanvas;
        if (n.canvas->overrideSorting) f.bits |= kCanvasOverrides;
        f.sortOrder = n.canvas->sortOrder;
    }
    return f;
}

bool HitTargetCache::MayHoldTargets(const Node& root) {
    int budget = kLookBudget;
    return MayHoldTargets(root, budget);
}

bool HitTargetCache::MayHoldTargets(const Node& n, int& budget) {
    if (CatchesHits(n) || --budget < 0) return true;
    for (const auto& c : n.Children())
        if (MayHoldTargets(*c, budget)) return true;
    return false;
}

void HitTargetCache::Clear() {
    fresh_ = false;
    watched_.clear();
    reordered_.clear();
}

bool HitTargetCache::HiddenFromHits(const Node& where) {
    for (const Node* p = where.Parent(); p; p = p->Parent())
        if (!p->ActiveSelf() || p->IsDestroyed() || StopsHits(*p)) return true;
    return false;
}

void HitTargetCache::TreeChanged(const Node* where) {
    if (!fresh_) return;
    // Below a switched-off node or a group that lets hits pass nothing counts
    // until that node changes, which is a change of its own.
    if (where && HiddenFromHits(*where)) return;
    if (!where || watched_.size() >= kMaxWatched || MayHoldTargets(*where)) {
        Clear();
        return;
    }
    if (std::find(watched_.begin(), watched_.end(), where) == watched_.end()) watched_.push_back(where);
}

void HitTargetCache::SiblingMoved(const Node& node) {
    // A switched-off subtree, or one without targets, may stand anywhere among its siblings.
    if (!fresh_ || !node.ActiveSelf() || HiddenFromHits(node) || !MayHoldTargets(node)) return;
    if (reordered_.size() >= kMaxWatched) {
        Clear();
        return;
    }
    // Moves are put right in the order they were made.
    reordered_.push_back(&node);
}

const std::vector<HitTargetCache::Target>& HitTargetCache::Current(Engine& engine) {
    if (!Valid(engine)) Rebuild(engine);
    return targets_;
}

bool HitTargetCache::Valid(Engine& engine) {
    if (!fresh_ || engine.ScreenSize() != screen_ || engine.CanvasScale() != scale_) return false;
    // A watched subtree switched off again counts no more: switching it on is a change of its own.
    watched_.erase(std::remove_if(watched_.begin(), watched_.end(), [](const Node* w) { return !w->ActiveSelf(); }),
                   watched_.end());
    for (const Node* w : watched_)
        if (MayHoldTargets(*w)) return false;
    for (const Node* node : reordered_)
        if (!Reorder(*node)) return false;
    reordered_.clear();
    for (size_t i = 0; i < checks_.size(); ++i) {
        const Check& c = checks_[i];
        const Node& n = *c.node;
        if (!c.placed) {
            // No target at or below: only one appearing here counts (the node
            // catching hits, or its group no longer stopping them); it may move freely.
            if (CatchesHits(n) || StopsHits(n) != ((c.flags.bits & kGroup) && !(c.flags.bits & kGroupBlocks)))
                return false;
            continue;
        }
        if (!(FlagsOf(n) == c.flags)) return false;
        // A root object covers the screen whatever its own placement says.
        if (records_[i].parent >= 0 && !SamePlacement(n, c.placement)) Replace(static_cast<int>(i));
    }
    return true;
}

// The walk of one node: switched-off nodes are not reached, a group that lets
// hits pass ends the walk at its node (blocking is inherited, so nothing below
// catches); each node is placed from its parent's rectangle and transform.
bool HitTargetCache::Walk(Node& n, int parent, int order, std::vector<std::pair<int, int>>& kept) {
    const int index = static_cast<int>(records_.size());
    checks_.push_back({&n, PlacementOf(n), FlagsOf(n), false});
    records_.emplace_back();
    Record& r = records_.back();
    r.parent = parent;
    if (parent < 0) {
        r.world = n.LocalToWorld();
        r.local = n.LocalRect();
    } else {
        const Record& p = records_[parent];
        r.world = n.LocalToWorldIn(p.world, p.local);
        r.local = n.LocalRectIn(p.local);
        r.clip = p.clip;
        r.clipped = p.clipped;
    }
    if (n.canvas && (parent < 0 || n.canvas->overrideSorting)) order = n.canvas->sortOrder;
    const bool blocks = !StopsHits(n);
    bool holds = false;
    if (blocks && CatchesHits(n)) {
        Target t;
        t.node = &n;
        t.world = r.world;
        t.toLocal = r.world.Inverse();
        t.local = r.local;
        t.clip = r.clip;
        t.clipped = r.clipped;
        r.target = static_cast<int>(targets_.size());
        targets_.push_back(t);
        kept.emplace_back(order, r.target);
        holds = true;
    }
    if (n.mask && n.mask->enabled) {
        Rect bounds = n.WorldRect();
        r.clip = r.clipped ? r.clip.Intersect(bounds) : bounds;
        r.clipped = true;
    }
    if (blocks)
        for (const auto& c : n.Children())
            if (c->ActiveSelf() && !c->IsDestroyed() && Walk(*c, index, order, kept)) holds = true;
    records_[index].end = static_cast<int>(records_.size());
    checks_[index].placed = holds;
    return holds;
}

void HitTargetCache::Rebuild(Engine& engine) {
    checks_.clear();
    records_.clear();
    targets_.clear();
    watched_.clear();
    std::vector<std::pair<int, int>> kept;  // (sort order, target) in tree order
    kept.swap(kept_);
    kept.clear();
    for (Node* root : {&engine.SceneRoot(), &engine.PersistentRoot()})
        for (const auto& c : root->Children())
            if (c->ActiveSelf() && !c->IsDestroyed()) Walk(*c, -1, 0, kept);
    // Surfaces by sort order, tree order within one; most trees hold them in order already.
    auto byOrder = [](const auto& a, const auto& b) { return a.first < b.first; };
    if (!std::is_sorted(kept.begin(), kept.end(), byOrder)) {
        std::stable_sort(kept.begin(), kept.end(), byOrder);
        std::vector<Target> sorted;
        sorted.reserve(targets_.size());
        std::vector<int> position(targets_.size());
        for (const auto& [order, target] : kept) {
            position[target] = static_cast<int>(sorted.size());
            sorted.push_back(targets_[target]);
        }
        targets_.swap(sorted);
        for (Record& r : records_)
            if (r.target >= 0) r.target = position[r.target];
    }
    kept_.swap(kept);
    screen_ = engine.ScreenSize();
    scale_ = engine.CanvasScale();
    fresh_ = true;
}

bool HitTargetCache::Reorder(const Node& node) {
    auto found = std::find_if(checks_.begin(), checks_.end(), [&node](const Check& c) { return c.node == &node; });
    if (found == checks_.end()) return false;
    const int x = static_cast<int>(found - checks_.begin()), xe = records_[x].end, length = xe - x;
    const int parent = records_[x].parent;
    if (parent < 0) return false;
    // Its records go behind those of the sibling now before it, or first.
    const Node* before = nullptr;
    for (const auto& c : checks_[parent].node->Children()) {
        if (c.get() == &node) break;
        if (c->ActiveSelf() && !c->IsDestroyed()) before = c.get();
    }
    int to = parent + 1;
    if (before) {
        int sibling = parent + 1;
        while (sibling < records_[parent].end && checks_[sibling].node != before) sibling = records_[sibling].end;
        if (sibling >= records_[parent].end) return false;
        to = records_[sibling].end;
    }
    if (to >= x && to <= xe) return true;
    // The span of records that moves: the node's and those it passes.
    const int lo = std::min(x, to), hi = std::max(xe, to);
    int lowest = -1, targets = 0;
    for (int i = lo; i < hi; ++i) {
        if (checks_[i].flags.bits & kCanvasOverrides) return false;
        if (records_[i].target < 0) continue;
        if (lowest < 0 || records_[i].target < lowest) lowest = records_[i].target;
        ++targets;
    }
    for (int i = lo; i < hi && targets > 0; ++i)
        if (records_[i].target >= lowest + targets) return false;
    // Old index to new within the span.
    auto moved = [&](int i) {
        if (i >= x && i < xe) return to > xe ? i + (to - xe) : i - (x - to);
        return to > xe ? i - length : i + length;
    };
    const int pivot = to > xe ? xe : x;
    std::rotate(records_.begin() + lo, records_.begin() + pivot, records_.begin() + hi);
    std::rotate(checks_.begin() + lo, checks_.begin() + pivot, checks_.begin() + hi);
    std::vector<Target> run;
    run.reserve(targets);
    for (int i = lo; i < hi; ++i) {
        Record& r = records_[i];
        if (r.parent >= lo) r.parent = moved(r.parent);
        r.end = moved(r.end - 1) + 1;
        if (r.target >= 0) {
            run.push_back(targets_[r.target]);
            r.target = lowest + static_cast<int>(run.size()) - 1;
        }
    }
    std::copy(run.begin(), run.end(), targets_.begin() + lowest);
    return true;
}

void HitTargetCache::Replace(int first) {
    const int end = records_[first].end;
    for (int i = first; i < end; ++i) {
        Record& r = records_[i];
        const Record& p = records_[r.parent];
        Node& n = *checks_[i].node;
        checks_[i].placement = PlacementOf(n);
        r.world = n.LocalToWorldIn(p.world, p.local);
        r.local = n.LocalRectIn(p.local);
        r.clip = p.clip;
        r.clipped = p.clipped;
        if (r.target >= 0) {
            Target& t = targets_[r.target];
            t.world = r.world;
            t.toLocal = r.world.Inverse();
            t.local = r.local;
            t.clip = r.clip;
            t.clipped = r.clipped;
        }
        if (n.mask && n.mask->enabled) {
            Rect bounds = n.WorldRect();
            r.clip = r.clipped ? r.clip.Intersect(bounds) : bounds;
            r.clipped = true;
        }
    }
}

}  // namespace engine
