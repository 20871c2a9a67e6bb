#pragma once
// The battle scene's pointer controller and follower: owns the one drag (one
// piece, one pointer), keeps World::showingBlock on the cell under that pointer,
// turns the release into a drop or a cancellation, and carries the ghosts and
// the information panel, kept on screen. It sits inside a layout rectangle.
#include <array>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/scene/Node.h"
#include "engine/ui/PointerEvent.h"

namespace game {

class Block;
class GameplayDragSource;
class Skill;
class World;

class Mouse : public engine::Node {
public:
    explicit Mouse(std::string name = "Mouse") : Node(std::move(name)) {}

    // --- fields, wired by the scene ---
    Block* block = nullptr;                   // the ghost block of a block drag (onMouse set)
    Skill* skill = nullptr;                   // the ghost icon of a skill or hero drag
    engine::Node* information = nullptr;      // the information panel
    engine::Node* inforName = nullptr;        // its title label
    engine::Node* inforDiscrption = nullptr;  // its description label
    std::vector<engine::Node*> hits;          // reused by every hit test: the frontmost hit
    engine::Node* canvas = nullptr;           // the interface surface this object lives on
    std::array<engine::Vec2, 4> clipCorners;  // reused: corners of an enclosing safe-area frame on screen

    // The piece whose drag is active, or nullptr while idle.
    GameplayDragSource* DragOwner() const { return dragOwner_; }
    // The pointer of the active drag (-1 the mouse, PointerInput::kKeyboardPointer the keyboard, else a finger).
    int PointerId() const { return pointerId_; }
    // The last known screen position of that pointer, in pixels.
    engine::Vec2 PointerPosition() const { return pointerPosition_; }

    // Grants the one drag to source and the event's pointer; false while another is active.
    bool TryBegin(GameplayDragSource* source, const engine::PointerEvent& data);
    // The owner's pointer went up: a drop on the cell under it, or a cancellation.
    void Release(GameplayDragSource* source, const engine::PointerEvent& data);
    // Ends the owner's drag without a drop; nothing for any other piece.
    void Cancel(GameplayDragSource* source);
    // The active board cell of world frontmost under a screen point, or nullptr.
    Block* FindBlockAt(engine::Vec2 screenPosition, World* world);
    // Moves the follower to a screen point and keeps a shown panel on screen.
    void PositionAt(engine::Vec2 screenPosition);
    // While the panel describes subject (a screen rectangle), it stays clear of
    // it: to its right, or above it. Forgotten when the panel is hidden.
    void KeepInformationClearOf(engine::Rect subject, bool above);
    void ForgetInformationSubject() { keepClear_ = false; }

    // Looks up the surface and makes the follower invisible to hit tests.
    void Awake() override;
    // Follows the drag's pointer, or cancels the drag when it is gone.
    void LateUpdate(float deltaTime) override;
    void OnDisable() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;

    // The drag state for the headless driver's dumps.
    nlohmann::json DumpState() const;

private:
    void HideInformation();
    // True while the drag's pointer is held (the keyboard's while the board cursor shows); position gets it.
    bool TryGetHeld(engine::Vec2& position) const;
    // Places the follower's pivot at a screen point; false when the parent cannot map it.
    bool PlaceAt(engine::Vec2 screenPosition);
    engine::Node* FindCanvas() const;
    // Where the idle follower goes: the mouse, or on a touch screen the last finger.
    engine::Vec2 IdlePointerPosition();

    GameplayDragSource* dragOwner_ = nullptr;
    int pointerId_ = -1;
    engine::Vec2 pointerPosition_;
    engine::Vec2 lastMouse_;
    engine::Vec2 lastTouch_;
    bool touchLast_ = false;
    bool keepClear_ = false;
    bool keepAbove_ = false;
    engine::Rect subject_;
};

}  // namespace game
