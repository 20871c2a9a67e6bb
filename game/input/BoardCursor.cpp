/*
 * Turns key and button actions into moves over the board's cells, the hero wells and the skill
 * wells, and into pointer events sent to the pieces. Update polls the input each frame: it first
 * hides the cursor for a mouse or a touch, then hands the taken actions to Step, ChooseHero,
 * TakeSkill, CycleSkill and Confirm. The Mouse keeps who owns a drag, so these methods ask it
 * before they pick up or drop. A new cell takes effect through Place, which clamps it and moves
 * the node. heroWell_ decides whether Left, Right and Confirm work on the hero wells or on the
 * board.
 */
#include "game/input/BoardCursor.h"

#include <algorithm>

#include "engine/scene/Engine.h"
#include "game/bar/ButtomUI.h"
#include "game/bar/Resource.h"
#include "game/board/Block.h"
#include "game/board/World.h"
#include "game/calendar/AgePage.h"
#include "game/calendar/TimeScore.h"
#include "game/input/GameplayDragSource.h"
#include "game/input/Mouse.h"
#include "game/input/PlayerActions.h"
#include "game/input/PointerInput.h"
#include "game/progression/ChooseHero.h"
#include "game/progression/Hero.h"
#include "game/progression/Skill.h"
#include "game/settings/MenuData.h"

namespace game {


namespace {

// Warm gold over a dark edge: it stands out on the lands, the blocks and the shades alike.
const engine::Color kFrameColour = engine::Color::Hex(0xffd23f);
const engine::Color kEdgeColour = engine::Color(0.1f, 0.06f, 0.02f, 0.9f);
constexpr float kCell = World::kCellSpacing;

// One side of the frame: a bar along an edge of the cell, inset by inset.
void Bar(engine::Node& frame, int side, float thickness, float inset, engine::Color colour) {
    engine::Node* bar = frame.Add<engine::Node>("Side" + std::to_string(side));
    // Distance from the cell's centre to the middle of the bar. For the dark bar (thickness 17,
    // inset 0) and the gold one (thickness 9, inset 4) it is the same, kCell / 2 - 8.5, so the
    // gold lies centred in the dark with 4 units showing on either side.
    float half = kCell / 2 - inset - thickness / 2;
    float length = kCell - 2 * inset;
    switch (side) {
        case 0: bar->SetCentered({0, half}, {length, thickness}); break;
        case 1: bar->SetCentered({0, -half}, {length, thickness}); break;
        case 2: bar->SetCentered({-half, 0}, {thickness, length}); break;
        default: bar->SetCentered({half, 0}, {thickness, length}); break;
    }
    // The frame lies over the board's blocks, so its bars must not catch the pointer meant for
    // them.
    bar->AddImage("", colour).raycastTarget = false;
}

}  // namespace

BoardCursor* BoardCursor::Build(engine::Node& board, World& world) {
    BoardCursor* cursor = board.Add<BoardCursor>("Cursor");
    cursor->SetCentered(World::CellPosition(0, 0), {kCell, kCell});
    cursor->world = &world;
    engine::Node* frame = cursor->Add<engine::Node>("Frame");
    frame->SetStretch();
    // The dark bars are added first so that the gold ones, added after them, draw on top.
    for (int side = 0; side < 4; ++side) Bar(*frame, side, kFrameThickness + 2 * kEdgeThickness, 0, kEdgeColour);
    for (int side = 0; side < 4; ++side) Bar(*frame, side, kFrameThickness, kEdgeThickness, kFrameColour);
    // Matches shown_, which starts false; Place switches the frame from then on.
    frame->SetActive(false);
    cursor->frame = frame;
    world.boardCursor = cursor;
    return cursor;
}

// The gate in front of the key actions. After it returns true, callers use world and world->mouse
// without testing them again, so both checks must stay here.
bool BoardCursor::Live() const {
    if (!world || !world->mouse || !GetEngine()) return false;
    if (world->inMenu || world->loading || world->dead || world->openMenu || PageUp()) return false;
    // The full hero choice lies over the board; its cards take the keys.
    if (world->chooseHero && world->chooseHero->big && world->chooseHero->IsShown() &&
        world->chooseHero->big->ActiveSelf())
        return false;
    // With the time scale at 0 the board takes no keys.
    return GetEngine()->time().timeScale > 0;
}

// Uses world unchecked: Live and Update both test it before they call this.
bool BoardCursor::PageUp() const {
    if (world->GuideShowing()) return true;
    const TimeScore* calendar = world->buttomUI ? world->buttomUI->timeScore : nullptr;
    return calendar && calendar->agePage && calendar->agePage->Shown();
}

bool BoardCursor::KeyboardHolds() const {
    // The owner is tested as well as the pointer id, so an id without a running drag does not
    // count as holding.
    return world && world->mouse && world->mouse->DragOwner() &&
           world->mouse->PointerId() == PointerInput::kKeyboardPointer;
}

engine::Vec2 BoardCursor::ScreenPosition() const { return WorldRect().Center(); }

// Answers from the cursor's visibility, not from the drag: once Hide has run it returns false even
// if the keyboard still owns a drag, and position is left untouched.
bool BoardCursor::TryGetHeldPosition(engine::Vec2& position) const {
    if (!shown_ || IsDestroyed() || !ActiveInHierarchy()) return false;
    position = ScreenPosition();
    return true;
}

void BoardCursor::Place() {
    if (world) {
        // The inner max keeps the upper bound from falling below 0, since std::clamp is undefined
        // when its bounds cross. A region 5 wide allows x from 0 to 4; a width of 0 gives cell 0.
        x_ = std::clamp(x_, 0, std::max(0, world->wideLimit - 1));
        y_ = std::clamp(y_, 0, std::max(0, world->hightLimit - 1));
    }
    anchoredPosition = World::CellPosition(x_, y_);
    if (frame) frame->SetActive(shown_);
    if (GetEngine()) GetEngine()->ForceRedraw();
}

void BoardCursor::Show() {
    // During a keyboard drag the old cell is kept, so the held piece does not jump to the middle.
    if (!shown_ && world && !KeyboardHolds()) {
        // A fresh cursor starts in the middle of the region in play.
        x_ = (world->wideLimit - 1) / 2;
        y_ = (world->hightLimit - 1) / 2;
    }
    shown_ = true;
    Place();
}

void BoardCursor::ShowAt(int x, int y) {
    x_ = x;
    y_ = y;
    shown_ = true;
    Place();
}

void BoardCursor::Hide() {
    // Comes before the early return because ChooseHero can light a well while the cursor is
    // hidden.
    LeaveHeroWell();
    if (!shown_) return;
    shown_ = false;
    Place();
}

void BoardCursor::Step(int dx, int dy) {
    // The first press only brings the cursor up; moving starts with the next one.
    if (!shown_) {
        Show();
        return;
    }
    x_ += dx;
    y_ += dy;
    Place();
}

bool BoardCursor::Begin(GameplayDragSource& source) {
    engine::PointerEvent e;
    e.pointerId = PointerInput::kKeyboardPointer;
    // The position is read from the cursor's node, so the cursor has to be shown and placed before
    // Begin is called, as TakeSkill and Confirm do.
    e.position = e.pressPosition = ScreenPosition();
    e.pointerPress = &source;
    e.eligibleForClick = true;
    source.OnPointerDown(e);
    // The piece may refuse the press, so success is read from the Mouse's owner afterwards.
    return world->mouse->DragOwner() == &source;
}

// Tries its cases in a fixed order: a chosen hero well, a hidden cursor, a running drag, and last
// the block on the cell. One press does one of them.
void BoardCursor::Confirm() {
    if (!Live()) return;
    if (heroWell_ >= 0) {
        // Fetched before LeaveHeroWell, which resets heroWell_ to -1.
        Hero* hero = HeroAt(heroWell_);
        LeaveHeroWell();
        if (hero && !world->mouse->DragOwner()) {
            if (!shown_) Show();
            Begin(*hero);
        }
        return;
    }
    if (!shown_) {
        Show();
        return;
    }
    if (GameplayDragSource* owner = world->mouse->DragOwner()) {
        if (!KeyboardHolds()) return;  // the mouse or a finger has the drag
        engine::PointerEvent e;
        e.pointerId = PointerInput::kKeyboardPointer;
        e.position = ScreenPosition();
        e.eligibleForClick = true;
        // The release goes to the piece that owns the drag, not to the block under the cursor; the
        // position tells it where the drop happens.
        owner->OnPointerUp(e);
        return;
    }
    // Place keeps x_ and y_ inside the region, which makes them usable as indices; an empty cell
    // does nothing.
    if (Block* cell = world->blockCells[x_][y_]) Begin(*cell);
}

void BoardCursor::TakeSkill(int well) {
    // A skill is refused while a drag is on, so CycleSkill has to cancel its own before it comes
    // here.
    if (!Live() || world->mouse->DragOwner() || !world->buttomUI) return;
    const std::vector<engine::Node*>& skills = world->buttomUI->skills;
    if (well < 0 || well >= static_cast<int>(skills.size())) return;
    auto* skill = dynamic_cast<Skill*>(skills[well]);
    if (!skill || !skill->ActiveInHierarchy()) return;
    LeaveHeroWell();
    if (!shown_) Show();
    Begin(*skill);
}

Skill* BoardCursor::SkillAt(int well) const {
    if (!world || !world->buttomUI) return nullptr;
    const std::vector<engine::Node*>& skills = world->buttomUI->skills;
    if (well < 0 || well >= static_cast<int>(skills.size())) return nullptr;
    auto* skill = dynamic_cast<Skill*>(skills[well]);
    return skill && skill->ActiveInHierarchy() ? skill : nullptr;
}

void BoardCursor::CycleSkill(int step) {
    if (!Live() || !world->buttomUI) return;
    int from = -1;
    if (GameplayDragSource* owner = world->mouse->DragOwner()) {
        // Only a skill the cursor carries goes back for the next; a block or the mouse's drag stays.
        if (!KeyboardHolds()) return;
        const std::vector<engine::Node*>& skills = world->buttomUI->skills;
        for (int i = 0; i < static_cast<int>(skills.size()); ++i)
            if (SkillAt(i) && static_cast<GameplayDragSource*>(SkillAt(i)) == owner) from = i;
        // The keyboard carries something that is in no skill well, such as a block or a hero.
        if (from < 0) return;
        world->mouse->Cancel(owner);
    }
    int count = static_cast<int>(world->buttomUI->skills.size());
    // From none, the first (or last) held well; else the next held one in the step's direction, wrapping.
    for (int i = 1; i <= count; ++i) {
        // Adding count before the second % keeps a backward step from going negative. With 4
        // wells, from 0 by -1 gives (-1 + 4) % 4 = 3, and from 3 by 1 gives 0. From none, step -1
        // begins at 3. The last round, i equal to count, comes back to the starting well. With no
        // wells the loop does not run, so count is not 0 here.
        int well = from < 0 ? (step > 0 ? i - 1 : count - i) : ((from + step * i) % count + count) % count;
        if (!SkillAt(well)) continue;
        TakeSkill(well);
        return;
    }
}

Hero* BoardCursor::HeroAt(int well) const {
    if (!world || !world->buttomUI) return nullptr;
    const std::vector<Hero*>& heroes = world->buttomUI->heroes;
    if (well < 0 || well >= static_cast<int>(heroes.size())) return nullptr;
    Hero* hero = heroes[well];
    return hero && hero->ActiveInHierarchy() ? hero : nullptr;
}

void BoardCursor::ChooseHero(int step) {
    if (!Live() || world->mouse->DragOwner() || !world->buttomUI) return;
    if (!world->menuData || world->menuData->hard != 1) return;
    int count = static_cast<int>(world->buttomUI->heroes.size());
    int from = heroWell_;
    // From none, the first held well; else the next held one in the step's direction, wrapping.
    for (int i = 1; i <= count; ++i) {
        int well = from < 0 ? i - 1 : ((from + step * i) % count + count) % count;
        if (!HeroAt(well)) continue;
        // The search has gone all the way round: no other well holds a hero, and the light stays
        // as it is.
        if (well == heroWell_) return;
        LeaveHeroWell();
        heroWell_ = well;
        HeroAt(well)->HightLight();
        if (GetEngine()) GetEngine()->ForceRedraw();
        return;
    }
}

void BoardCursor::LeaveHeroWell() {
    if (heroWell_ < 0) return;
    // The hero may have gone since it was chosen; the index is reset either way.
    if (Hero* hero = HeroAt(heroWell_)) hero->NoHighLight();
    heroWell_ = -1;
}

void BoardCursor::OpenTech() {
    if (!Live() || world->mouse->DragOwner() || !world->buttomUI || !world->buttomUI->culture) return;
    LeaveHeroWell();
    world->buttomUI->culture->OpenTech();
}

// Undoes one thing per press, the keyboard's drag before the chosen well. The result tells the
// caller whether the press was used up here.
bool BoardCursor::Escape() {
    if (KeyboardHolds()) {
        world->mouse->Cancel(world->mouse->DragOwner());
        return true;
    }
    if (heroWell_ >= 0) {
        LeaveHeroWell();
        return true;
    }
    return false;
}

void BoardCursor::Update(float) {
    engine::Engine* engine = GetEngine();
    if (!engine || !world) return;
    const engine::Input& in = engine->input();
    // The mouse or a finger takes over: the cursor goes (and a keyboard drag with it).
    bool mouseMoved = mouseKnown_ && !(in.MousePosition() == lastMouse_);
    lastMouse_ = in.MousePosition();
    mouseKnown_ = true;
    bool pressed = in.GetMouseButtonDown(0) || in.GetMouseButtonDown(1) || in.GetMouseButtonDown(2);
    if (mouseMoved || pressed || in.TouchCount() > 0) Hide();
    // The page may have gone earlier in this frame, or go later in it.
    const bool pageWasUp = pageWasUp_;
    // Stored before the return below, so a page seen now also blocks the next frame, even if it
    // closes in between.
    pageWasUp_ = PageUp();
    if (pageWasUp || !Live()) {
        LeaveHeroWell();
        return;
    }
    // A grown region keeps the cursor where it was; clamping only matters for a stored one.
    if (shown_ && (x_ >= world->wideLimit || y_ >= world->hightLimit)) Place();

    auto taken = [&](PlayerAction action) { return PlayerActions::Taken(in, action); };
    // While a hero well is chosen, Up and Down do nothing and the cursor's cell stays put.
    if (heroWell_ >= 0) {
        if (taken(PlayerAction::BoardLeft)) ChooseHero(-1);
        if (taken(PlayerAction::BoardRight)) ChooseHero(1);
    } else {
        if (taken(PlayerAction::BoardLeft)) Step(-1, 0);
        if (taken(PlayerAction::BoardRight)) Step(1, 0);
        if (taken(PlayerAction::BoardUp)) Step(0, 1);
        if (taken(PlayerAction::BoardDown)) Step(0, -1);
    }
    if (taken(PlayerAction::NextHero)) ChooseHero(1);
    if (taken(PlayerAction::Technology)) OpenTech();
    if (int well = PlayerActions::SkillWellKey(in); well >= 0) TakeSkill(well);
    if (taken(PlayerAction::NextSkill)) CycleSkill(1);
    if (taken(PlayerAction::PreviousSkill)) CycleSkill(-1);
    // Comes last, so a step taken in the same frame has already moved the cursor to the cell
    // Confirm acts on.
    if (taken(PlayerAction::Confirm)) Confirm();
}

nlohmann::json BoardCursor::DumpState() const {
    return {{"shown", shown_}, {"x", x_}, {"y", y_}, {"heroWell", heroWell_}, {"holding", KeyboardHolds()}};
}

}  // namespace game
