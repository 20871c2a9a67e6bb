#pragma once
// The common base of every piece the player can drag in the battle scene
// (board cells, hero icons, skill icons). It turns a press and a release of a
// pointer on the piece into four steps a piece fills in: may it be picked up,
// show it picked up, put it back to rest, carry out the drop. The one drag at
// a time is owned by the scene's Mouse.
#include "engine/scene/Node.h"
#include "engine/ui/PointerEvent.h"
#include "game/core/DropEffects.h"

namespace game {

class Block;
class World;

class GameplayDragSource : public engine::Node {
public:
    explicit GameplayDragSource(std::string name = "DragSource") : Node(std::move(name)) {}

    // This piece began the active drag and its drag has not finished yet.
    bool holding = false;

    // A primary press starts a drag when the piece may interact and be picked up.
    bool OnPointerDown(engine::PointerEvent& e) final;
    // A primary release is handed to the scene's Mouse.
    bool OnPointerUp(engine::PointerEvent& e) final;
    // A piece always takes its presses, even those it refuses to drag.
    bool HandlesPointer() const final { return true; }

    // The battle-scene controller this piece belongs to.
    virtual World* DragWorld() const = 0;

    // True when the piece is live, not the ghost under the pointer, and its board accepts input.
    bool CanInteract() const;
    // Runs the press handler as if the mouse had just been pressed where it is.
    void StartDrag();
    // Cancels this piece's drag, if it owns the active one.
    void EndDrag();
    // Ends the drag on this piece: rest look first, then the drop when commit and still allowed.
    void FinishFromPointer(bool commit);

    // What dropping this piece on cell would do, worked out without changing
    // anything (by default nothing: such a piece has no preview).
    virtual DropEffects::Outcome PreviewDrop(const Block& cell) const;

    // A disabled piece, lost focus or a pause ends the drag without a drop.
    // Pieces that override these must call them.
    void OnDisable() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;

protected:
    // The piece's own permission to be picked up.
    virtual bool CanBeginDrag() = 0;
    // Shows the piece as picked up.
    virtual void BeginDragVisuals() = 0;
    // Puts the piece back into its resting look.
    virtual void RestoreDragVisuals() = 0;
    // Carries out the drop on World::showingBlock (which may be none).
    virtual void CommitDrag() = 0;

private:
    // True when the pointer is the primary mouse button, a finger or the keyboard.
    static bool IsPrimary(const engine::PointerEvent& e);
};

}  // namespace game
