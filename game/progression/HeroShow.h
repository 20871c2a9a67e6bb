#pragma once
// The hero put down on the board: its portrait plays a short animation on the
// cell it was dropped on, and when that ends the hero acts once on the board
// around the cell (harvests, upgrades, clears, builds, turns time back) and
// is gone. One object per battle scene.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "game/data/BlockKind.h"
#include "game/core/DropEffects.h"
#include "engine/scene/Node.h"

namespace game {

class Block;
class World;

class HeroShow : public engine::Node {
public:
    // Slot of World::Datas::heroSprites shown by a hero slot while its hero is dragged.
    static constexpr int kEmptySlotPicture = 31;
    // Heroes that create blocks look for empty cells up to this far away.
    static constexpr int kSearchDistance = DropEffects::kSearchDistance;

    explicit HeroShow(std::string name = "HeroShow") : Node(std::move(name)) {}

    // --- fields, in the order the scene knows them ---
    int number = 0;                 // the hero
    int x = 0, y = 0;               // the cell it was put on
    engine::Node* image = nullptr;  // its portrait
    World* world = nullptr;
    engine::Animator animator;      // the put-down; raises EndHeroShow at its end

    // Hooks the animation's end event.
    void Awake() override;
    void Update(float deltaTime) override;

    // Shows hero n on cell and starts its animation; a hero still showing acts first.
    void PutDown(Block& cell, int n);
    // End of the animation on the board: the hero acts, then the portrait hides.
    void EndHeroShow();
    // The action of hero number on the cells around (x, y).
    void HeroAction();
    // The hero's own cell when empty, else a random empty cell of the nearest
    // ring (distance 1 to 4) that has one; nullptr when none is that close.
    Block* FindNearbyEmpty();
    // The calendar value after t turns from year 0; 0 for t <= 0.
    static int CountYear(int t);
    // The square of reach of hero n: 3 for 5, 7, 10, 20; 2 for 0-4, 17-19; 0 for the rest.
    static int Radius(int n);

    // Hero n is picked up: the pick-up sound, and the pointer's ghost icon
    // (the one skill drags use) shows its portrait without a price.
    void PickUp(int n);
    // Hides the pointer's ghost icon.
    void HideGhost();

    // What the board shows of a hero, for the headless driver's dumps.
    nlohmann::json DumpState() const;

    // Builds the hidden portrait on the board and wires it into world.
    static HeroShow* Create(World& world);

private:
    // Cells of the active region within r of the hero's cell, row by row.
    std::vector<Block*> Around(int r) const;
    // A hero-made block: the cell leaves the free list and arrives as new.
    void Place(Block& cell, BlockKind kind, int level);
    // Destroys the block in cell (counted in the statistics); a war also leaves World::wars.
    void DestroyBlock(Block& cell);
    void Gain(BlockKind resource, int amount, const Block& at);
    void Scatter(BlockKind kind, int level, int times);
    void TurnTimeBack();
    void BuildWonder();
    Block* HeroCell() const;
};

}  // namespace game
