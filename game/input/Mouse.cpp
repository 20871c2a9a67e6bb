#include "game/input/Mouse.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Engine.h"
#include "engine/ui/EventSystem.h"
#include "game/board/Block.h"
#include "game/board/World.h"
#include "game/ui/SafeAreaFitter.h"
#include "game/input/BoardCursor.h"
#include "game/input/GameplayDragSource.h"
#include "game/input/PointerInput.h"

namespace game {
namespace {
// Below this the parent's transform has collapsed (a scale of 0) and maps no point back.
constexpr float kSingularDeterminant = 1e-12f;
// Room left between the information panel and what it describes (reference units).
constexpr float kSubjectGap = 8;
}  // namespace

void Mouse::Awake() {
    canvas = FindCanvas();
    if (block) block->onMouse = true;
    // The follower, its ghosts and its panel never catch a press and never
    // hide the cell under the pointer.
    engine::CanvasGroup& g = AddGroup();
    g.blocksRaycasts = false;
    g.interactable = false;
}

engine::Node* Mouse::FindCanvas() const {
    const engine::Node* root = this;
    for (const engine::Node* n = this; n && n->Parent(); n = n->Parent()) {
        if (n->canvas) return const_cast<engine::Node*>(n);
        root = n;
    }
    // Root objects are surfaces of their own.
    return root->Parent() ? const_cast<engine::Node*>(root) : nullptr;
}

bool Mouse::TryBegin(GameplayDragSource* source, const engine::PointerEvent& data) {
    if (!source || dragOwner_) return false;
    if (IsDestroyed() || !ActiveInHierarchy() || !GetEngine()) return false;
    dragOwner_ = source;
    pointerId_ = data.pointerId;
    pointerPosition_ = data.position;
    HideInformation();
    return true;
}

void Mouse::Release(GameplayDragSource* source, const engine::PointerEvent& data) {
    // Another piece, or another finger lifted: the drag goes on.
    if (!source || source != dragOwner_ || data.pointerId != pointerId_) return;
    pointerPosition_ = data.position;
    // The event system withdraws a pointer it loses without a release (the
    // window losing focus) as an up that can no longer click: no drop then.
    bool withdrawn = !data.eligibleForClick;
    bool canceled = GetEngine() && PointerInput::WasCanceled(GetEngine()->input(), pointerId_);
    if (withdrawn || canceled || !source->CanInteract()) {
        Cancel(source);
        return;
    }
    World* world = source->DragWorld();
    world->showingBlock = FindBlockAt(pointerPosition_, world);
    dragOwner_ = nullptr;
    source->FinishFromPointer(true);
}

void Mouse::Cancel(GameplayDragSource* source) {
    if (!source || source != dragOwner_) return;
    dragOwner_ = nullptr;
    if (World* world = source->DragWorld()) world->showingBlock = nullptr;
    source->FinishFromPointer(false);
    HideInformation();
}

Block* Mouse::FindBlockAt(engine::Vec2 screenPosition, World* world) {
    engine::Engine* engine = GetEngine();
    if (!engine || !world) return nullptr;
    hits.clear();
    if (engine::Node* hit = engine->events().Raycast(screenPosition)) hits.push_back(hit);
    if (hits.empty()) return nullptr;
    Block* found = nullptr;
    for (engine::Node* n = hits.front(); n && !found; n = n->Parent()) found = dynamic_cast<Block*>(n);
    if (!found || found->world != world || found->onMouse || found->moving) return nullptr;
    if (!world->InActiveRegion(found->x, found->y)) return nullptr;
    return found;
}

bool Mouse::PlaceAt(engine::Vec2 screenPosition) {
    engine::Affine m = Parent()->LocalToWorld();
    if (std::fabs(m.a * m.d - m.b * m.c) < kSingularDeterminant) return false;
    SetWorldPosition(screenPosition);
    return true;
}

void Mouse::PositionAt(engine::Vec2 screenPosition) {
    // The follower lives inside a layout rectangle, never as a root object.
    if (!Parent() || !Parent()->Parent() || !GetEngine()) return;
    if (!canvas) canvas = FindCanvas();
    if (!PlaceAt(screenPosition)) return;
    if (dragOwner_ || !information || !information->ActiveInHierarchy()) return;

    engine::Vec2 at = screenPosition;
    if (keepClear_) {
        // Beside or above what it describes, never over it.
        engine::Rect panel = information->WorldRect();
        float gap = kSubjectGap * (panel.width / std::max(1.0f, information->sizeDelta.x));
        if (keepAbove_)
            at.y += std::max(0.0f, subject_.yMax() + gap - panel.y);
        else
            at.x += std::max(0.0f, subject_.xMax() + gap - panel.x);
        if (at != screenPosition && !PlaceAt(at)) return;
    }

    engine::Rect bounds = information->WorldRect();
    engine::Vec2 min{bounds.x, bounds.y};
    engine::Vec2 max{bounds.xMax(), bounds.yMax()};
    engine::Engine& engine = *GetEngine();
    engine::Rect visible = SafeAreaFitter::ClampSafeArea(engine.ScreenSize(), engine.SafeArea());
    for (engine::Node* n = Parent(); n; n = n->Parent()) {
        auto* fitter = dynamic_cast<SafeAreaFitter*>(n);
        if (!fitter) continue;
        engine::Affine toScreen = fitter->LocalToWorld();
        engine::Rect r = fitter->LocalRect();
        clipCorners = {toScreen.Apply({r.x, r.y}), toScreen.Apply({r.x, r.yMax()}),
                       toScreen.Apply({r.xMax(), r.yMax()}), toScreen.Apply({r.xMax(), r.y})};
        engine::Vec2 lo = clipCorners[0], hi = clipCorners[2];
        visible = visible.Intersect({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
        break;
    }
    // Push back by exactly the overhang; a panel larger than the visible
    // rectangle moves by the difference of its two overhangs.
    float dx = std::max(0.0f, visible.x - min.x) - std::max(0.0f, max.x - visible.xMax());
    float dy = std::max(0.0f, visible.y - min.y) - std::max(0.0f, max.y - visible.yMax());
    if (dx != 0 || dy != 0) PlaceAt(at + engine::Vec2(dx, dy));
}

void Mouse::KeepInformationClearOf(engine::Rect subject, bool above) {
    keepClear_ = true;
    keepAbove_ = above;
    subject_ = subject;
}

engine::Vec2 Mouse::IdlePointerPosition() {
    const engine::Input& input = GetEngine()->input();
    engine::Vec2 mouse = input.MousePosition();
    // Touches make no mouse events here, so on a touch screen the follower
    // stays with the last finger until the mouse moves again.
    if (input.TouchCount() > 0) {
        lastTouch_ = input.GetTouch(0).position;
        touchLast_ = true;
    } else if (!(mouse == lastMouse_)) {
        touchLast_ = false;
    }
    lastMouse_ = mouse;
    return touchLast_ ? lastTouch_ : mouse;
}

void Mouse::LateUpdate(float) {
    if (!GetEngine()) return;
    engine::Vec2 p = IdlePointerPosition();
    if (GameplayDragSource* owner = dragOwner_) {
        engine::Vec2 held;
        if (owner->CanInteract() && TryGetHeld(held)) {
            p = held;
            pointerPosition_ = held;
            World* world = owner->DragWorld();
            world->showingBlock = FindBlockAt(held, world);
        } else {
            // The pointer is gone without a release reaching the piece, or
            // the board stopped taking input.
            Cancel(owner);
        }
    }
    PositionAt(p);
}

bool Mouse::TryGetHeld(engine::Vec2& position) const {
    if (pointerId_ == PointerInput::kKeyboardPointer) {
        World* world = dragOwner_ ? dragOwner_->DragWorld() : nullptr;
        return world && world->boardCursor && world->boardCursor->TryGetHeldPosition(position);
    }
    return PointerInput::TryGetHeldPosition(GetEngine()->input(), pointerId_, position);
}

void Mouse::HideInformation() {
    if (information) information->SetActive(false);
}

void Mouse::OnDisable() { Cancel(dragOwner_); }

void Mouse::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) Cancel(dragOwner_);
}

void Mouse::OnApplicationPause(bool paused) {
    if (paused) Cancel(dragOwner_);
}

nlohmann::json Mouse::DumpState() const {
    nlohmann::json j;
    j["dragging"] = dragOwner_ != nullptr;
    j["dragOwner"] = dragOwner_ ? nlohmann::json(dragOwner_->Path()) : nlohmann::json(nullptr);
    j["pointerId"] = pointerId_;
    j["pointerPosition"] = {pointerPosition_.x, pointerPosition_.y};
    j["information"] = information && information->ActiveInHierarchy();
    return j;
}

}  // namespace game
