#include "game/input/GameplayDragSource.h"

#include "engine/scene/Engine.h"
#include "game/board/World.h"
#include "game/input/Mouse.h"
#include "game/input/PointerInput.h"

namespace game {

DropEffects::Outcome GameplayDragSource::PreviewDrop(const Block&) const { return {}; }

bool GameplayDragSource::IsPrimary(const engine::PointerEvent& e) {
    // The event system numbers the left mouse button -1 and fingers from 0;
    // anything below -1 is another mouse button, except the keyboard's pointer.
    return e.pointerId >= PointerInput::kMousePointer || e.pointerId == PointerInput::kKeyboardPointer;
}

bool GameplayDragSource::CanInteract() const {
    if (IsDestroyed() || !ActiveInHierarchy() || !GetEngine()) return false;
    World* world = DragWorld();
    if (!world || !world->mouse) return false;
    // The ghost under the pointer is never a piece of its own.
    for (const engine::Node* n = this; n; n = n->Parent())
        if (n == world->mouse) return false;
    if (world->inMenu || world->loading || world->dead) return false;
    if (world->openMenu) return false;
    // Nothing is played while the first-game guide explains the rules.
    if (world->GuideShowing()) return false;
    // Time stops for the technology panel and when play is halted.
    return GetEngine()->time().timeScale > 0;
}

bool GameplayDragSource::OnPointerDown(engine::PointerEvent& e) {
    if (!IsPrimary(e)) return true;
    if (!CanInteract() || !CanBeginDrag()) return true;
    if (!DragWorld()->mouse->TryBegin(this, e)) return true;
    holding = true;
    BeginDragVisuals();
    return true;
}

bool GameplayDragSource::OnPointerUp(engine::PointerEvent& e) {
    if (!IsPrimary(e)) return true;
    World* world = DragWorld();
    if (world && world->mouse) world->mouse->Release(this, e);
    return true;
}

void GameplayDragSource::StartDrag() {
    engine::PointerEvent e;
    e.pointerId = PointerInput::kMousePointer;
    if (GetEngine()) e.position = e.pressPosition = GetEngine()->input().MousePosition();
    e.pointerPress = this;
    OnPointerDown(e);
}

void GameplayDragSource::EndDrag() {
    World* world = DragWorld();
    if (world && world->mouse) world->mouse->Cancel(this);
}

void GameplayDragSource::FinishFromPointer(bool commit) {
    if (!holding) return;
    holding = false;
    // The commit sees the piece as it rests.
    RestoreDragVisuals();
    if (commit && CanInteract()) CommitDrag();
}

void GameplayDragSource::OnDisable() { EndDrag(); }

void GameplayDragSource::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) EndDrag();
}

void GameplayDragSource::OnApplicationPause(bool paused) {
    if (paused) EndDrag();
}

}  // namespace game
