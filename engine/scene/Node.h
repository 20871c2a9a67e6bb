#pragma once
// One screen object: a name, an active flag, a parent and ordered children,
// a rectangle placement, optional visual parts, and the lifecycle hooks that
// game controllers override. The tree owns its nodes; destruction is deferred
// to the end of the frame so pointers held during a frame stay valid.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimTarget.h"
#include "engine/core/Math.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Outline.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/Text.h"

namespace engine {

class Engine;
class ImmediateGui;

class Node : public AnimTarget {
public:
    explicit Node(std::string name = "Node");
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // --- identity and tree ---
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Node* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<Node>>& Children() const { return children_; }
    size_t ChildCount() const { return children_.size(); }
    Node* Child(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }

    // Takes ownership of child and appends it (or inserts it at index).
    Node* AddChild(std::unique_ptr<Node> child, int index = -1);
    // Creates a child of type T in place: Add<Node>("Label"), Add<World>(...).
    template <class T = Node, class... Args>
    T* Add(Args&&... args) {
        auto child = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = child.get();
        AddChild(std::move(child));
        return raw;
    }
    // Moves this node under newParent, keeping or resetting nothing of its placement.
    void SetParent(Node* newParent, int index = -1);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // A descendant by names separated by '/', or nullptr.
    Node* Find(const std::string& path) const;
    // The first descendant (depth first) with this name, or nullptr.
    Node* FindDeep(const std::string& name) const;
    // Names from the root object down to this node, separated by '/'.
    std::string Path() const;

    // --- activity ---
    bool ActiveSelf() const { return active_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);
    // Deferred to the end of the frame: hooks stop at once, memory goes later.
    void Destroy();
    bool IsDestroyed() const { return destroyed_; }
    // Keeps this root object alive across scene loads.
    void DontDestroyOnLoad();
    Engine* GetEngine() const { return engine_; }
    // True once Awake has run.
    bool Awoken() const { return awoken_; }

    // --- placement (reference-frame units, y up) ---
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};
    Vec2 anchoredPosition{0, 0};
    Vec2 localScale{1, 1};
    float rotation = 0;  // degrees, counter-clockwise

    // Fixed size at a position relative to the parent's centre.
    void SetCentered(Vec2 position, Vec2 size);
    // Stretches over the parent with the given insets (left, bottom, right, top).
    void SetStretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // Fixed size, anchored at a point of the parent given as fractions.
    void SetAnchored(Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size);
    // The node's rectangle in its own space (pivot at the origin).
    Rect LocalRect() const;
    // Transform from the node's own space to screen pixels.
    Affine LocalToWorld() const;
    // The same two for a node below a root object, from its parent's rectangle
    // and transform: a walk down the tree places every node in constant time.
    Rect LocalRectIn(const Rect& parentRect) const;
    Affine LocalToWorldIn(const Affine& parentWorld, const Rect& parentRect) const;
    // Screen-pixel bounds of the rectangle (axis aligned).
    Rect WorldRect() const;
    // The pivot's position in screen pixels; setting it moves anchoredPosition.
    Vec2 WorldPosition() const;
    void SetWorldPosition(Vec2 screen);
    // Converts a screen point into the node's own space.
    Vec2 ScreenToLocal(Vec2 screen) const;

    // --- visual parts (null when absent) ---
    std::unique_ptr<Image> image;
    std::unique_ptr<Text> text;
    std::unique_ptr<Outline> outline;
    std::unique_ptr<Button> button;
    std::unique_ptr<CanvasGroup> group;
    std::unique_ptr<Mask> mask;
    std::unique_ptr<AspectRatioFitter> fitter;
    std::unique_ptr<Canvas> canvas;
    Image& AddImage(const std::string& picture = "", Color color = Color::White());
    Text& AddText(const std::string& text, int fontSize = 32, Color color = Color::Black());
    Button& AddButton(std::function<void()> onClick = nullptr);
    CanvasGroup& AddGroup();
    Canvas& AddCanvas(int sortOrder);

    // --- animation: "alpha" (group, else image and text), "scale", "scaleX", "scaleY",
    // "posX", "posY", "rotation", "fill", "colorR/G/B/A" (image, else text), "active" ---
    void SetAnimatedProperty(const std::string& childPath, const std::string& property, float value) override;

    // --- routines: small per-frame tasks run after Update ---
    // step returns true to run again next frame, false when finished.
    int StartRoutine(std::function<bool()> step);
    void StopRoutine(int id);
    void StopAllRoutines();
    bool RoutineRunning(int id) const;

    // While off, the engine's fixed steps pass this node over as if its
    // FixedUpdate did nothing (on by default): a node with nothing to step
    // turns it off, and on again as soon as it has.
    void SetFixedStepping(bool on) { fixedStepping_ = on; }
    bool FixedStepping() const { return fixedStepping_; }

    // --- lifecycle hooks ---
    // The per-frame hooks (Update, FixedUpdate, LateUpdate, OnGUI) of this
    // class do nothing; once one has run on a node, the engine stops calling
    // it on that node. An override must not call them.
    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update(float deltaTime) { baseHooks_ |= kBaseUpdate; }
    virtual void FixedUpdate() { baseHooks_ |= kBaseFixedUpdate; }
    virtual void LateUpdate(float deltaTime) { baseHooks_ |= kBaseLateUpdate; }
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool hasFocus) {}
    virtual void OnApplicationPause(bool paused) {}
    // The immediate-mode interface pass, once per frame after LateUpdate.
    virtual void OnGUI(ImmediateGui& gui) { baseHooks_ |= kBaseOnGUI; }

    // --- pointer hooks: return true when handled; unhandled events go to the parent ---
    virtual bool OnPointerEnter(PointerEvent& e) { return false; }
    virtual bool OnPointerExit(PointerEvent& e) { return false; }
    virtual bool OnPointerDown(PointerEvent& e) { return false; }
    virtual bool OnPointerUp(PointerEvent& e) { return false; }
    virtual bool OnPointerClick(PointerEvent& e) { return false; }
    // True when this node takes presses (a button, or a controller that says so).
    virtual bool HandlesPointer() const { return button != nullptr; }

private:
    // The engine's side of a node: attaching a tree, running routines and
    // Start, tearing down and detaching.
    friend class Engine;
    void AttachTo(Engine* engine);
    void RunRoutines();
    bool HasRoutines() const { return !routines_.empty(); }
    bool Started() const { return started_; }
    // The per-frame hooks this node left to the base class, found out as they ran.
    enum BaseHook : uint8_t { kBaseUpdate = 1, kBaseFixedUpdate = 2, kBaseLateUpdate = 4, kBaseOnGUI = 8 };
    bool LeavesToBase(uint8_t hooks) const { return (baseHooks_ & hooks) != 0; }
    // True for a node of this class itself, not of a subclass: it runs no hooks.
    bool OfBaseClass() const;
    void MarkStarted() { started_ = true; }
    std::unique_ptr<Node> Detach();
    // Hooks for the whole subtree when it leaves the live tree.
    void TearDown();
    // Stops the game when the engine is walking this node's tree without a
    // snapshot: a structural change (change names it) would corrupt the walk.
    void CheckShapeMayChange(const char* change) const;

    void Activate();
    void Deactivate();
    Rect ParentRect() const;

    std::string name_;
    bool active_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabled_ = false;  // OnEnable ran and OnDisable has not
    bool destroyed_ = false;
    uint8_t baseHooks_ = 0;  // BaseHook bits
    mutable int8_t ofBaseClass_ = -1;  // OfBaseClass once asked; -1 before
    bool fixedStepping_ = true;
    Node* parent_ = nullptr;
    Engine* engine_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    struct Routine {
        int id;
        std::function<bool()> step;
    };
    std::vector<Routine> routines_;
    int nextRoutineId_ = 1;
};

}  // namespace engine
