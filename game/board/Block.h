#pragma once
// One permanent board cell. It is never created or destroyed during play:
// only its content (kind, land, level, number) changes, and an empty cell is
// a Block of kind 0 with its picture hidden. The cell matches and combines
// with alike neighbours, slides into a combining block, and plays its appear
// and vanish animations on the fixed step.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Math.h"
#include "engine/scene/Node.h"
#include "game/data/BlockKind.h"
#include "game/input/GameplayDragSource.h"

namespace game {

class World;

class Block : public GameplayDragSource {
public:
    // Smoothing times of the two motions: sliding into a combine, sliding back after a swap.
    static constexpr float kAbsorbTime = 0.2f;
    static constexpr float kSlideBackTime = 0.1f;
    // A motion whose smoothing time is above this is an absorbed block.
    static constexpr float kAbsorbThreshold = 0.15f;
    // A motion ends this close to its target (board units).
    static constexpr float kArrivalDistance = 10.0f;
    // The cell's resting size; hovering enlarges it to 1.05.
    static constexpr float kRestScale = 0.95f;
    static constexpr float kHoverScale = 1.05f;

    explicit Block(std::string name = "Block");

    // --- fields ---
    engine::Node* lockImage = nullptr;   // the lock icon's object
    engine::Node* image = nullptr;       // the picture's object
    engine::Node* numberText = nullptr;  // the number label's object
    World* world = nullptr;
    BlockKind kind = BlockKind::Empty;
    int land = 1;
    int level = 0;
    int number = 0;
    int speed = 1;
    engine::Vec2 moveSpeed;    // velocity of the smoothing motion (board units per second)
    engine::Vec2 aimPosition;  // target of the current motion (board units)
    int x = 0;
    int y = 0;
    int appearTicket = 0;  // the queue entry this cell's appearance came from; 0 for none
    bool canMove = true;
    bool moving = false;
    bool combining = false;
    bool skill = false;
    bool onMouse = false;
    engine::Animator animator;
    float moveTime = 0;
    std::vector<Block*> sameBlock;
    engine::Outline* outline1 = nullptr;
    engine::Outline* outline2 = nullptr;

    // --- lifecycle ---
    // Looks up the second outline and hooks the animation events.
    void Awake() override;
    void Start() override;
    // Motion, then the combine once nothing moves, then the animation.
    void FixedUpdate() override;

    // --- operations ---
    // Refreshes the look from the fields; with newBlock the content first becomes a fresh arrival.
    void FreshBlock(bool newBlock);
    // Starts a smoothing motion towards aimPosition.
    void StartMove(float time);
    // Brings free-list membership and picture in line with the kind.
    void CheckNull();
    // Match check with this block as origin: sameBlock becomes its group
    // (BoardRules::Group over the active region); true when a combine started.
    bool BigCheckSame();
    // Pulls every other member of sameBlock into this block.
    void StartCombine();
    // The combine proper: level, yield, fresh look, one new block queued.
    void Combine();
    // Destroys the content: the vanish animation then empties the cell.
    void BeDestroy();
    // End of a vanish (or of an absorbed slide): the cell's look becomes empty.
    void DisAppear();
    // End of the appear animation: settle, leave the queues, check for a match.
    void EndAnimator();
    // The pointer came over the cell: it grows and becomes the hovered cell (not while moving or dragging).
    void HightLight();
    // The pointer left: rest size, no longer hovered, the information panel hidden.
    void NoHightLight();
    bool OnPointerEnter(engine::PointerEvent& e) override;
    bool OnPointerExit(engine::PointerEvent& e) override;

    // Position in the board object (the cells' common parent).
    engine::Vec2 BoardPosition() const { return anchoredPosition; }
    void SetBoardPosition(engine::Vec2 p) { anchoredPosition = p; }

    // --- pure rules ---
    // Picture sheet index for a kind, land and level in era index era; -1 for
    // kinds whose picture is chosen otherwise (empty keeps its picture, bombs draw one of six).
    static int PictureIndex(BlockKind kind, int land, int level, int era);
    // Beasts, wars and bomb sites stay where they are: they can be neither picked up nor swapped with.
    static bool IsLocked(BlockKind kind);
    // Label colours: light green on black for a Hero Mode number above the level, else dark on white.
    static engine::Color LabelColor(bool raised);
    static engine::Color OutlineColor(bool raised);

    // Number label colour and outlines by the Hero Mode rule.
    void ApplyLabelColours();
    // The label shows the current number, in the colours of the Hero Mode rule.
    void ShowNumber();

    // --- dragging: a cell is picked up, carried and dropped by the pointer ---
    World* DragWorld() const override { return world; }
    // This block moved onto cell: the move or swap and the combines that follow.
    DropEffects::Outcome PreviewDrop(const Block& cell) const override;

protected:
    // A movable, settled, non-empty cell while nothing moves, combines or waits to appear.
    bool CanBeginDrag() override;
    // Hides the picture; the board shows the ghost and the reach.
    void BeginDragVisuals() override;
    // Ends the board's drag display and shows the picture again.
    void RestoreDragVisuals() override;
    // Moves or swaps into World::showingBlock and ends the turn; an invalid drop changes nothing.
    void CommitDrag() override;

private:
    void SetPicture(int index);
    void SetLabel(const std::string& text);
    void ResetRestLook();
    bool InFree() const;
    void RemoveFrom(std::vector<Block*>& list);
};

}  // namespace game
