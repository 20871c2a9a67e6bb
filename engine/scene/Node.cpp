/*
 * Keeps one node of the scene tree: its place among its siblings, its life cycle hooks, its
 * layout, its visual parts and its routines. A parent owns its children, while parent_ and engine_
 * are plain pointers back that AddChild, Detach, SetParent and AttachTo maintain. Hooks follow
 * effective activity, meaning the flags of the node and its ancestors together: Activate,
 * Deactivate and TearDown turn a change of it into hook calls over the subtree. Rects and
 * transforms are worked out on demand by climbing to the root, so moving a parent needs no update
 * of its children.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <typeinfo>

#include "engine/core/Log.h"

#include "engine/scene/Engine.h"

namespace engine {

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() = default;

// Called on the parent whose child list is about to change, so the message names that parent and
// not the child. Nodes outside an engine pass freely.
void Node::CheckShapeMayChange(const char* change) const {
    if (!engine_ || !engine_->WalkingTree()) return;
    // Loud in every build: going on would skip or repeat nodes of the walk.
    std::string message = std::string("[Engine] ") + change + " on \"" + Path() +
                          "\" while the engine walks the tree; change the tree from Update or a routine instead";
    Log::Error(message);
    std::fprintf(stderr, "%s\n", message.c_str());
    std::abort();
}

// Takes ownership and returns a plain pointer for the caller's use. A negative index or one past
// the end appends: with three children, 1 inserts before the second, while 3 and 7 both put the
// child last.
Node* Node::AddChild(std::unique_ptr<Node> child, int index) {
    assert(child && !child->parent_);
    CheckShapeMayChange("AddChild");
    Node* raw = child.get();
    raw->parent_ = this;
    if (index < 0 || index > static_cast<int>(children_.size())) {
        children_.push_back(std::move(child));
    } else {
        children_.insert(children_.begin() + index, std::move(child));
    }
    // Attaching comes last because it can run Awake, which must find the node already linked to
    // its parent and standing in the list.
    if (engine_) raw->AttachTo(engine_);
    return raw;
}

// Hands the node and its subtree to the caller, and dropping the result frees them. No hook runs
// and engine_ stays set, which SetParent relies on to tell a move from a first attachment. A node
// without a parent gives null.
std::unique_ptr<Node> Node::Detach() {
    if (!parent_) return nullptr;
    parent_->CheckShapeMayChange("Detach");
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    assert(it != siblings.end());
    // Ownership leaves the slot before the erase, which would otherwise delete this node.
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    if (engine_) engine_->TreeChanged(nullptr);
    parent_ = nullptr;
    return self;
}

// A null parent is ignored and does not detach the node. The same parent means at most a reorder,
// and only when index is not negative.
void Node::SetParent(Node* newParent, int index) {
    if (!newParent || newParent == parent_) {
        if (newParent == parent_ && index >= 0) SetSiblingIndex(index);
        return;
    }
    newParent->CheckShapeMayChange("SetParent");
    // Both are read before Detach clears parent_, since the activity walk would then stop at this
    // node and miss an inactive old parent.
    bool wasActive = ActiveInHierarchy();
    Engine* wasEngine = engine_;
    if (newParent->engine_) newParent->engine_->TreeChanged(nullptr);
    std::unique_ptr<Node> self = Detach();
    // Reparenting keeps the engine binding; activity follows the new parent.
    self->parent_ = newParent;
    Node* raw = self.get();
    if (index < 0 || index > static_cast<int>(newParent->children_.size())) {
        newParent->children_.push_back(std::move(self));
    } else {
        newParent->children_.insert(newParent->children_.begin() + index, std::move(self));
    }
    // A node entering an engine gets the full attachment. Otherwise only a difference in activity
    // runs hooks: moving from an active parent to an inactive one disables the subtree, and moving
    // between two active ones calls nothing.
    bool nowActive = raw->ActiveInHierarchy();
    if (newParent->engine_ && !wasEngine) {
        raw->AttachTo(newParent->engine_);
    } else if (wasActive && !nowActive) {
        raw->Deactivate();
    } else if (!wasActive && nowActive) {
        raw->Activate();
    }
}

int Node::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i].get() == this) return static_cast<int>(i);
    return 0;
}

// The index is clamped, so among four children 9 means 3 and -2 means 0. A move to the current
// place returns before the guard and is therefore allowed during a walk.
void Node::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    int from = GetSiblingIndex();
    index = std::clamp(index, 0, static_cast<int>(s.size()) - 1);
    if (from == index) return;
    parent_->CheckShapeMayChange("SetSiblingIndex");
    if (engine_) engine_->SiblingMoved(*this);
    // The index counts places after the removal: moving A to 2 in A B C D leaves B C D, then gives
    // B C A D.
    std::unique_ptr<Node> self = std::move(s[from]);
    s.erase(s.begin() + from);
    s.insert(s.begin() + index, std::move(self));
}

void Node::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()) - 1);
}

void Node::SetAsFirstSibling() { SetSiblingIndex(0); }

// Empty parts are skipped, so "/a//b" equals "a/b" and an empty path gives this node. Inactive
// nodes are found too. The first child with a matching name is taken without backtracking: if only
// the second of two children named "a" holds "b", "a/b" gives null.
Node* Node::Find(const std::string& path) const {
    const Node* current = this;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!part.empty()) {
            const Node* next = nullptr;
            for (const auto& c : current->children_) {
                if (c->name_ == part && !c->destroyed_) {
                    next = c.get();
                    break;
                }
            }
            if (!next) return nullptr;
            current = next;
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Node*>(current);
}

// Searches depth first and never tests this node itself. A match deep under the first child
// therefore wins over a direct child further along.
Node* Node::FindDeep(const std::string& name) const {
    for (const auto& c : children_) {
        if (c->destroyed_) continue;
        if (c->name_ == name) return c.get();
        if (Node* found = c->FindDeep(name)) return found;
    }
    return nullptr;
}

// The topmost node's name is left out below it: Play under Menu under the root gives "Menu/Play".
std::string Node::Path() const {
    if (!parent_ || !parent_->parent_) return name_;
    return parent_->Path() + "/" + name_;
}

bool Node::ActiveInHierarchy() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->active_ || n->destroyed_) return false;
    return true;
}

// Under an inactive ancestor only the flag changes, and the hooks wait until the ancestor is
// switched on. Outside an engine the flag is likewise just stored, for AttachTo to act on later.
void Node::SetActive(bool active) {
    if (active_ == active) return;
    bool was = ActiveInHierarchy();
    active_ = active;
    if (!engine_) return;
    engine_->TreeChanged(this);
    bool now = ActiveInHierarchy();
    if (was && !now) Deactivate();
    if (!was && now) Activate();
}

void Node::Activate() {
    // Wake and enable every node of the subtree that is now active, parents first.
    if (!active_ || destroyed_) return;
    if (!awoken_) {
        // Set before the call so that an Awake that switches the node off and on again does not
        // run Awake twice; enabled_ is set early for the same reason.
        awoken_ = true;
        Awake();
        if (engine_) engine_->NodeAwoken(this);
    }
    if (!active_ || destroyed_) return;  // Awake may switch itself off
    if (!enabled_) {
        enabled_ = true;
        OnEnable();
    }
    // A snapshot: a child's Awake may move it elsewhere (a persistent object)
    // or add siblings; each child still under this node is woken once.
    std::vector<Node*> snapshot;
    snapshot.reserve(children_.size());
    for (auto& c : children_) snapshot.push_back(c.get());
    // A child that its own AttachTo has already activated can come up again here; awoken_ and
    // enabled_ keep its hooks from repeating.
    for (Node* c : snapshot) {
        if (c->parent_ != this) {
            if (c->active_ && c->ActiveInHierarchy()) c->Activate();  // moved: wake it where it went
            continue;
        }
        if (c->active_) c->Activate();
    }
    // Children added during the pass that were attached while this node was
    // still waking are caught by AttachTo's own activation.
}

// Children go first, the reverse of Activate. Nodes that were already off are visited too, but
// enabled_ spares them a second OnDisable.
void Node::Deactivate() {
    {
        // The guard ends before this node's own OnDisable, yet the guards of callers further up
        // still hold. Only the topmost node's OnDisable may therefore change the tree's shape.
        Engine::TreeWalk walk(engine_);
        for (size_t i = 0; i < children_.size(); ++i) children_[i]->Deactivate();
    }
    StopAllRoutines();  // routines belong to an active node
    if (enabled_) {
        enabled_ = false;
        OnDisable();
    }
}

void Node::AttachTo(Engine* engine) {
    engine_ = engine;
    if (engine) engine->TreeChanged(this);
    for (auto& c : children_) c->engine_ = engine;
    // The whole subtree, inactive nodes included, gets its engine before any hook runs, because a
    // parent's Awake may already use its descendants.
    std::vector<Node*> stack;
    for (auto& c : children_) stack.push_back(c.get());
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        n->engine_ = engine;
        for (auto& c : n->children_) stack.push_back(c.get());
    }
    if (engine && ActiveInHierarchy()) Activate();
}

// Runs the closing hooks, children first, but frees nothing; that is left to the owner. A node
// that never woke gets no OnDestroy, and destroyed_ prevents a second one.
void Node::TearDown() {
    {
        Engine::TreeWalk walk(engine_);
        for (auto& c : children_) c->TearDown();
    }
    if (enabled_) {
        enabled_ = false;
        OnDisable();
    }
    if (awoken_ && !destroyed_) OnDestroy();
    destroyed_ = true;
    if (engine_) engine_->TreeChanged(nullptr);
    // Empties the list outright, even when called from a running step; RunRoutines rechecks the
    // size for this.
    routines_.clear();
    if (engine_) engine_->NodeGone(this);
}

// In an engine the node is only queued and stays in memory for now. Outside one, a node without a
// parent is left to whoever owns it.
void Node::Destroy() {
    if (destroyed_) return;
    if (engine_) {
        engine_->QueueDestroy(this);
    } else if (parent_) {
        // The returned owner is dropped at once, which deletes this object, so no member may be
        // touched after this call.
        Detach();  // not live: free at once
    }
}

void Node::DontDestroyOnLoad() {
    if (engine_) engine_->MakePersistent(this);
}

// --- placement ---

void Node::SetCentered(Vec2 position, Vec2 size) {
    anchorMin = anchorMax = pivot = {0.5f, 0.5f};
    anchoredPosition = position;
    sizeDelta = size;
}

// The arguments are margins from the parent's edges. In a parent 200 wide, left 10 and right 30
// give a sizeDelta of -40 and a position of -10: the node is 160 wide and spans -90 to 70 of -100
// to 100.
void Node::SetStretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    sizeDelta = {-(left + right), -(bottom + top)};
    anchoredPosition = {(left - right) / 2, (bottom - top) / 2};
}

// With both anchors at one point the parent's size adds nothing, so size is the node's real size
// unless a fitter changes it.
void Node::SetAnchored(Vec2 anchor, Vec2 pivot_, Vec2 position, Vec2 size) {
    anchorMin = anchorMax = anchor;
    pivot = pivot_;
    anchoredPosition = position;
    sizeDelta = size;
}

Rect Node::ParentRect() const {
    if (parent_ && parent_->parent_) return parent_->LocalRect();
    // Root objects cover the whole screen in reference-frame units; a tree
    // outside any engine has no screen yet and lays out in an empty one.
    Vec2 size = engine_ ? engine_->CanvasSize() : Vec2(0, 0);
    return {-size.x / 2, -size.y / 2, size.x, size.y};
}

// The topmost node and its direct children fill the canvas whatever their own anchors and size
// say. Other nodes climb the parents on each call; LocalRectIn avoids that when the parent's rect
// is known.
Rect Node::LocalRect() const {
    if (!parent_ || !parent_->parent_) {
        Rect p = ParentRect();
        return p;
    }
    return LocalRectIn(ParentRect());
}

// The result is relative to the node's own pivot. In a parent 400 wide, anchors 0.25 to 0.75 and a
// sizeDelta of 20 give 220, and a pivot of 0.5 puts the left edge at -110.
Rect Node::LocalRectIn(const Rect& p) const {
    Vec2 size{p.width * (anchorMax.x - anchorMin.x) + sizeDelta.x,
              p.height * (anchorMax.y - anchorMin.y) + sizeDelta.y};
    if (fitter && fitter->mode != AspectMode::None && fitter->aspectRatio > 0) {
        float ratio = fitter->aspectRatio;
        switch (fitter->mode) {
            case AspectMode::WidthControlsHeight: size.y = size.x / ratio; break;
            case AspectMode::HeightControlsWidth: size.x = size.y * ratio; break;
            case AspectMode::FitInParent:
                // Both parent modes ignore anchors and sizeDelta. For a parent of 400 by 200 and a
                // ratio of 1, fitting gives 200 by 200, and enveloping, with the test reversed,
                // gives 400 by 400.
                size = (p.width / p.height > ratio) ? Vec2(p.height * ratio, p.height) : Vec2(p.width, p.width / ratio);
                break;
            case AspectMode::EnvelopeParent:
                size = (p.width / p.height < ratio) ? Vec2(p.height * ratio, p.height) : Vec2(p.width, p.width / ratio);
                break;
            case AspectMode::None: break;
        }
    }
    return {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
}

Affine Node::LocalToWorld() const {
    if (!parent_ || !parent_->parent_) {
        // A root object: reference units scaled onto the screen, centred.
        float s = engine_ ? engine_->CanvasScale() : 1.0f;
        Vec2 screen = engine_ ? engine_->ScreenSize() : Vec2(0, 0);
        return Affine::Translate(screen / 2) * Affine::ScaleBy({s, s});
    }
    return LocalToWorldIn(parent_->LocalToWorld(), ParentRect());
}

Affine Node::LocalToWorldIn(const Affine& parentWorld, const Rect& p) const {
    Vec2 aMin{p.x + p.width * anchorMin.x, p.y + p.height * anchorMin.y};
    Vec2 aMax{p.x + p.width * anchorMax.x, p.y + p.height * anchorMax.y};
    // The point between the anchors that the pivot is tied to: with p from -100 to 100, anchors
    // 0.5 to 1 and a pivot of 0.25, it lies at 25.
    Vec2 anchorRef = aMin + (aMax - aMin).Scale(pivot);
    Affine local = Affine::Translate(anchorRef + anchoredPosition);
    // The rightmost factor applies first, so the node is scaled, then turned, then moved, and its
    // pivot stays in place under scale and rotation.
    if (rotation != 0) local = local * Affine::Rotate(rotation);
    local = local * Affine::ScaleBy(localScale);
    return parentWorld * local;
}

// The upright box around the four transformed corners. All four are needed, since after a rotation
// or a negative scale any of them can be the outermost; a square of 100 after an eighth of a turn
// gives about 141.
Rect Node::WorldRect() const {
    Affine m = LocalToWorld();
    Rect r = LocalRect();
    Vec2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.xMax(), r.y}), m.Apply({r.x, r.yMax()}), m.Apply({r.xMax(), r.yMax()})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& v : c) {
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 Node::WorldPosition() const { return LocalToWorld().Apply({0, 0}); }

void Node::SetWorldPosition(Vec2 screen) {
    if (!parent_ || !parent_->parent_) return;
    // Solve for the anchored position that puts the pivot at the point.
    Vec2 inParent = parent_->ScreenToLocal(screen);
    // The same anchor point as in LocalToWorldIn, and the two must stay in step. The node's own
    // scale and rotation play no part, because they leave the pivot where it is.
    Rect p = ParentRect();
    Vec2 aMin{p.x + p.width * anchorMin.x, p.y + p.height * anchorMin.y};
    Vec2 aMax{p.x + p.width * anchorMax.x, p.y + p.height * anchorMax.y};
    Vec2 anchorRef = aMin + (aMax - aMin).Scale(pivot);
    anchoredPosition = inParent - anchorRef;
}

Vec2 Node::ScreenToLocal(Vec2 screen) const { return LocalToWorld().Inverse().Apply(screen); }

// --- visual parts ---

Image& Node::AddImage(const std::string& picture, Color color) {
    // An existing part is reused, so references to it stay valid and settings not passed here,
    // such as fillAmount, are kept.
    if (!image) image = std::make_unique<Image>();
    image->picture = picture;
    image->color = color;
    return *image;
}

Text& Node::AddText(const std::string& value, int fontSize, Color color) {
    if (!text) text = std::make_unique<Text>();
    text->text = value;
    text->fontSize = fontSize;
    text->color = color;
    return *text;
}

Button& Node::AddButton(std::function<void()> onClick) {
    if (!button) button = std::make_unique<Button>();
    if (onClick) button->AddListener(std::move(onClick));
    return *button;
}

CanvasGroup& Node::AddGroup() {
    if (!group) group = std::make_unique<CanvasGroup>();
    return *group;
}

Canvas& Node::AddCanvas(int sortOrder) {
    if (!canvas) canvas = std::make_unique<Canvas>();
    canvas->sortOrder = sortOrder;
    return *canvas;
}

// --- animation ---

void Node::SetAnimatedProperty(const std::string& childPath, const std::string& property, float value) {
    Node* n = childPath.empty() ? this : Find(childPath);
    if (!n) return;
    auto colour = [n]() -> Color* {
        if (n->image) return &n->image->color;
        if (n->text) return &n->text->color;
        return nullptr;
    };
    if (property == "alpha") {
        // A group takes the alpha in place of the node's own image and text. Without one both are
        // written, whereas the single colour channels below go to the image alone if there is one.
        if (n->group) {
            n->group->alpha = value;
        } else {
            if (n->image) n->image->color.a = value;
            if (n->text) n->text->color.a = value;
        }
    } else if (property == "scale") {
        n->localScale = {value, value};
    } else if (property == "scaleX") {
        n->localScale.x = value;
    } else if (property == "scaleY") {
        n->localScale.y = value;
    } else if (property == "posX") {
        n->anchoredPosition.x = value;
    } else if (property == "posY") {
        n->anchoredPosition.y = value;
    } else if (property == "rotation") {
        n->rotation = value;
    } else if (property == "fill") {
        if (n->image) n->image->fillAmount = value;
    } else if (property == "active") {
        // Any value but 0 means on. Writing the same state each frame costs nothing, as SetActive
        // returns early and runs no hook.
        n->SetActive(value != 0);
    } else if (Color* c = colour()) {
        if (property == "colorR") c->r = value;
        else if (property == "colorG") c->g = value;
        else if (property == "colorB") c->b = value;
        else if (property == "colorA") c->a = value;
    }
}

// --- routines ---

bool Node::OfBaseClass() const {
    // Asked only once the node stands in a tree, when its class is final.
    if (ofBaseClass_ < 0) ofBaseClass_ = typeid(*this) == typeid(Node) ? 1 : 0;
    return ofBaseClass_ == 1;
}

// The step is first called by a later RunRoutines and goes on for as long as it returns true.
int Node::StartRoutine(std::function<bool()> step) {
    // Tested before the push, while the list can still be empty: the engine leaves base class
    // nodes without routines out of its lists and must learn of the first one.
    if (routines_.empty() && engine_) engine_->RoutinesStarted(*this);
    int id = nextRoutineId_++;
    routines_.push_back({id, std::move(step)});
    return id;
}

// The entry is emptied and not erased, because a step may call this during RunRoutines and an
// erase would shift the places still to be visited.
void Node::StopRoutine(int id) {
    for (auto& r : routines_)
        if (r.id == id) r.step = nullptr;
}

void Node::StopAllRoutines() {
    for (auto& r : routines_) r.step = nullptr;
}

bool Node::RoutineRunning(int id) const {
    for (const auto& r : routines_)
        if (r.id == id && r.step) return true;
    return false;
}

void Node::RunRoutines() {
    // Routines started during this pass first run next frame.
    size_t count = routines_.size();
    for (size_t i = 0; i < count && i < routines_.size(); ++i) {
        if (!routines_[i].step) continue;
        // A copy is called because the step may start a routine, which can reallocate the list, or
        // stop itself, which would destroy the function while it runs. State that must last
        // between frames has to be captured by pointer or reference, since changes to values held
        // in the copy are lost.
        std::function<bool()> step = routines_[i].step;
        bool more = step();
        if (!more && i < routines_.size()) routines_[i].step = nullptr;
        if (destroyed_ || !ActiveInHierarchy()) break;
    }
    // Finished and stopped entries are removed only now, when no index into the list is in use in
    // this pass.
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const Routine& r) { return !r.step; }),
                    routines_.end());
}

}  // namespace engine
