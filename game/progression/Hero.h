#pragma once
// One hero slot of the bottom bar: shows a hero the player holds, describes
// it while hovered, and is dragged onto the board to put the hero down there.
// The slot shows an empty picture while its hero is carried.
#include <string>

#include "engine/scene/Node.h"
#include "game/input/GameplayDragSource.h"

namespace game {

class World;

class Hero : public GameplayDragSource {
public:
    // A hovered slot grows to this size.
    static constexpr float kHighlightScale = 1.07f;
    // The information panel sits this far below the pointer while a slot is described.
    static constexpr float kInformationY = -150;

    explicit Hero(std::string name = "Hero") : GameplayDragSource(std::move(name)) {}

    // --- fields ---
    int number = 0;                 // the hero in this slot
    engine::Node* image = nullptr;  // the slot's picture
    World* world = nullptr;

    // Shows hero n in this slot.
    void UpdateHero(int n);
    // Pointer enter: larger and described (not while anything is dragged).
    void HightLight();
    // Pointer leave: back to rest, description hidden.
    void NoHighLight();
    bool OnPointerEnter(engine::PointerEvent& e) override;
    bool OnPointerExit(engine::PointerEvent& e) override;

    World* DragWorld() const override { return world; }
    // This hero put down on cell: what it does there when its animation ends.
    DropEffects::Outcome PreviewDrop(const Block& cell) const override;

    // Builds a hidden slot of size x size units centred in parent.
    static Hero* Create(engine::Node& parent, float size, World* world);

protected:
    // Its hero is a row of the hero table.
    bool CanBeginDrag() override;
    // Empty picture in the slot, the portrait under the pointer, the area frame.
    void BeginDragVisuals() override;
    // Portrait back in the slot; icon and frame gone.
    void RestoreDragVisuals() override;
    // Puts the hero down on World::showingBlock; over no cell the hero stays.
    void CommitDrag() override;

private:
    void ShowPicture(int sprite);
};

}  // namespace game
