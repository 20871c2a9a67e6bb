#pragma once
// Keyboard and controller play of the battle: a cursor over the board's
// active region, moved by the arrows and WASD (the D-pad or the left stick).
// Space or Enter (A) picks up the block under it and drops what is held on its
// cell; the digits 1-9 and 0 take the skill of that well (the shoulders cycle
// the wells), H (Y) and Left/Right choose a hero well in Hero Mode, C (X)
// opens the technology panel; the keys and buttons are PlayerActions'. Every pick-up and drop goes through the pieces' drag protocol with
// the keyboard's own pointer, so the Mouse owns a keyboard drag as it owns a
// mouse drag. The cursor hides as soon as the mouse moves or a finger touches.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/scene/Node.h"

namespace game {

class GameplayDragSource;
class Hero;
class Skill;
class World;

class BoardCursor : public engine::Node {
public:
    // The frame's bars: thick enough to read over any block picture at 1280 x 720.
    static constexpr float kFrameThickness = 9;
    static constexpr float kEdgeThickness = 4;  // the dark edge around the bars, for light pictures
    // The wells the digit keys reach: 1-9, then 0 for the tenth.
    static constexpr int kSkillKeys = 10;

    explicit BoardCursor(std::string name = "Cursor") : Node(std::move(name)) {}

    World* world = nullptr;
    engine::Node* frame = nullptr;  // what is drawn: the frame over the cursor's cell

    // The cursor's cell (always inside the active region).
    int X() const { return x_; }
    int Y() const { return y_; }
    // True while the cursor is drawn and the keys act on the board.
    bool Shown() const { return shown_; }
    // The hero well the keys are on, or -1 while they are on the board.
    int HeroWell() const { return heroWell_; }
    // True while the keyboard's pointer is down: the cursor is shown; position gets its screen point.
    bool TryGetHeldPosition(engine::Vec2& position) const;
    // The screen point at the centre of the cursor's cell.
    engine::Vec2 ScreenPosition() const;

    // Shows the cursor; the keys act on the board from now on.
    void Show();
    // Shows the cursor on cell (x, y), kept inside the active region.
    void ShowAt(int x, int y);
    // Hides the cursor and leaves the hero wells (a keyboard drag then ends without a drop).
    void Hide();
    // Moves the cursor by (dx, dy) cells, kept inside the active region.
    void Step(int dx, int dy);
    // Space or Enter: takes the hero of the chosen well, drops what the keyboard holds on the
    // cursor's cell, or picks up the block there.
    void Confirm();
    // Picks up the skill in well (0 the first); nothing while a drag is on or the well is empty.
    void TakeSkill(int well);
    // Takes the skill of the next held well after the one the cursor carries (that one
    // goes back), or from none the first (step 1) or last (step -1) held well.
    void CycleSkill(int step);
    // Goes to the next held hero well (Hero Mode only), or by step from the chosen one.
    void ChooseHero(int step);
    // Opens the technology panel when the culture slot would open it.
    void OpenTech();
    // Escape: puts back what the keyboard holds, or leaves the hero wells; false when neither was there.
    bool Escape();

    void Update(float deltaTime) override;
    // "shown", "x", "y", "heroWell", "holding" (a keyboard drag is on), for the headless driver's dumps.
    nlohmann::json DumpState() const;

    // Builds the cursor over the cells of board (after them, so it draws on top), hidden.
    static BoardCursor* Build(engine::Node& board, World& world);

private:
    // The board takes keys: a battle in play, no panel open, no page that
    // Space and Enter turn, time running.
    bool Live() const;
    // The first-game guide or an era page is up: Space and Enter are theirs.
    bool PageUp() const;
    // True when the active drag is the keyboard's.
    bool KeyboardHolds() const;
    // Runs source's press handler with the keyboard's pointer at the cursor; true when its drag began.
    bool Begin(GameplayDragSource& source);
    // The skill of a well while it holds one, else nullptr.
    Skill* SkillAt(int well) const;
    // The held hero slots, in bar order.
    Hero* HeroAt(int well) const;
    void LeaveHeroWell();
    void Place();

    int x_ = 0;
    int y_ = 0;
    bool shown_ = false;
    int heroWell_ = -1;
    engine::Vec2 lastMouse_;
    bool mouseKnown_ = false;
    // A page was up in the last frame: the key that closed it is not the board's.
    bool pageWasUp_ = false;
};

}  // namespace game
