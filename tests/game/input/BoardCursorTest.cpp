// Keyboard play of a real battle scene: keys go through the headless platform
// and the engine's input, the pick-ups and drops through the pieces' drag
// protocol. Each case checks what the board, the bar and the drag show while
// a piece is held and after it is dropped or put back.
#include "game/input/BoardCursor.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"
#include "game/effects/KuanRange.h"
#include "game/calendar/AgePage.h"
#include "game/calendar/TimeScore.h"
#include "game/frontend/StartGame.h"
#include "game/progression/ChooseHero.h"
#include "game/progression/Hero.h"
#include "game/progression/HeroSelection.h"
#include "game/progression/NewTech.h"
#include "game/progression/Skill.h"
#include "game/progression/TechSelection.h"
#include "game/input/PointerInput.h"
#include "game/frontend/Esc.h"
#include "tests/game/board/MoveFixture.h"

namespace {

using board_test::Placed;
using engine::KeyCode;
using game::BlockKind;
using game::BoardCursor;

constexpr int kPickUpSound = 5;
constexpr int kMoveSound = 6;

class BoardCursorTest : public board_test::MoveScene {
protected:
    void Key(KeyCode key) { fx->Key(key); }
    void Keys(std::initializer_list<KeyCode> keys) {
        for (KeyCode k : keys) Key(k);
    }
    BoardCursor& Cursor() { return *world->boardCursor; }
    // Shows the cursor and walks it to (x, y) from where it stands.
    void CursorTo(int x, int y) {
        if (!Cursor().Shown()) Key(KeyCode::Space);
        while (Cursor().X() < x) Key(KeyCode::Right);
        while (Cursor().X() > x) Key(KeyCode::Left);
        while (Cursor().Y() < y) Key(KeyCode::Up);
        while (Cursor().Y() > y) Key(KeyCode::Down);
        ASSERT_EQ(Cursor().X(), x);
        ASSERT_EQ(Cursor().Y(), y);
    }
    bool KeyboardDrag() {
        return world->mouse->DragOwner() && world->mouse->PointerId() == game::PointerInput::kKeyboardPointer;
    }
    int Shaded() {
        int n = 0;
        for (int y = 0; y < game::World::kSize; ++y)
            for (int x = 0; x < game::World::kSize; ++x) n += world->shadows[x][y]->ActiveSelf();
        return n;
    }
    // The turn-ending drop left the board: the drag, the ghost and the shades are gone.
    void ExpectIdle() {
        EXPECT_EQ(world->mouse->DragOwner(), nullptr);
        EXPECT_EQ(world->movingBlock, nullptr);
        EXPECT_FALSE(world->mouse->block->ActiveSelf()) << "the ghost is put away";
        EXPECT_EQ(Shaded(), 0);
    }
};

// ---------------------------------------------------------------------------
// The cursor itself

TEST_F(BoardCursorTest, TheCursorWalksTheActiveRegionAndStopsAtItsEdges) {
    LoadStill();
    EXPECT_FALSE(Cursor().Shown()) << "a battle starts with the cursor hidden";
    EXPECT_FALSE(Cursor().frame->ActiveInHierarchy());
    struct Step {
        KeyCode key;
        int x, y;
    } steps[] = {
        // The first key only brings the cursor up, in the middle of the 5 x 5 region.
        {KeyCode::Right, 2, 2}, {KeyCode::Right, 3, 2}, {KeyCode::D, 4, 2},   {KeyCode::Right, 4, 2},
        {KeyCode::Up, 4, 3},    {KeyCode::W, 4, 4},     {KeyCode::Up, 4, 4},  {KeyCode::Left, 3, 4},
        {KeyCode::A, 2, 4},     {KeyCode::Down, 2, 3},  {KeyCode::S, 2, 2},   {KeyCode::S, 2, 1},
        {KeyCode::S, 2, 0},     {KeyCode::Down, 2, 0},  {KeyCode::A, 1, 0},   {KeyCode::A, 0, 0},
        {KeyCode::Left, 0, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(engine::KeyName(s.key) + " to " + std::to_string(s.x) + "," + std::to_string(s.y));
        Key(s.key);
        EXPECT_TRUE(Cursor().Shown());
        EXPECT_EQ(Cursor().X(), s.x);
        EXPECT_EQ(Cursor().Y(), s.y);
        // Drawn exactly over its cell.
        EXPECT_EQ(Cursor().ScreenPosition(), At(s.x, s.y));
    }
    EXPECT_TRUE(Cursor().frame->ActiveInHierarchy());
    EXPECT_EQ(Calendar().turn, 0) << "walking passes no turn";

    // A grown region lets the cursor go further.
    WidenBoard();
    Keys({KeyCode::Right, KeyCode::Right, KeyCode::Right, KeyCode::Right, KeyCode::Right, KeyCode::Right});
    EXPECT_EQ(Cursor().X(), 6);
}

TEST_F(BoardCursorTest, TheMouseOrAFingerHidesTheCursor) {
    enum class Pointer { MouseMoves, MousePressesInPlace, FingerTouches };
    struct Case {
        const char* what;
        Pointer pointer;
    } cases[] = {
        {"the mouse moves", Pointer::MouseMoves},
        {"a mouse press where the mouse is", Pointer::MousePressesInPlace},
        {"a finger touches", Pointer::FingerTouches},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadStill();
        Key(KeyCode::Up);
        ASSERT_TRUE(Cursor().Shown());
        engine::Vec2 mouse = fx->engine.input().MousePosition();
        switch (c.pointer) {
            case Pointer::MouseMoves: MoveTo(mouse + engine::Vec2(40, 40)); break;
            case Pointer::MousePressesInPlace: Click(mouse); break;
            case Pointer::FingerTouches:
                Down({200, 200}, 0);
                Up({200, 200}, 0);
                break;
        }
        EXPECT_FALSE(Cursor().Shown());
        EXPECT_FALSE(Cursor().frame->ActiveInHierarchy());
        // The keys bring it back.
        Key(KeyCode::Up);
        EXPECT_TRUE(Cursor().Shown());
    }
}

// ---------------------------------------------------------------------------
// Blocks

TEST_F(BoardCursorTest, SpaceOrEnterMovesABlockAsAMouseDragDoes) {
    for (KeyCode confirm : {KeyCode::Space, KeyCode::Return, KeyCode::KeypadEnter}) {
        SCOPED_TRACE(engine::KeyName(confirm));
        LoadStill();
        Put({{2, 2, BlockKind::Food, 1}});
        CursorTo(2, 2);
        Key(confirm);
        // Held: the same look a mouse drag gives, owned by the keyboard's pointer.
        EXPECT_TRUE(KeyboardDrag());
        EXPECT_TRUE(Cell(2, 2).holding);
        EXPECT_EQ(world->movingBlock, &Cell(2, 2));
        EXPECT_FALSE(Cell(2, 2).image->ActiveSelf()) << "the picture is lifted";
        EXPECT_TRUE(world->mouse->block->ActiveSelf()) << "the ghost is up";
        EXPECT_EQ(Shaded(), 25 - 5) << "the cells beyond a reach of 1 are shaded";
        EXPECT_EQ(MoveSounds(kPickUpSound), 1);
        Key(KeyCode::Right);
        EXPECT_EQ(world->showingBlock, &Cell(3, 2)) << "the drop cell follows the cursor";
        EXPECT_EQ(world->mouse->PointerPosition(), At(3, 2));
        Key(confirm);
        EXPECT_EQ(Cell(2, 2).kind, BlockKind::Empty);
        EXPECT_EQ(Cell(3, 2).kind, BlockKind::Food);
        EXPECT_EQ(Calendar().turn, 1);
        EXPECT_EQ(MoveSounds(kMoveSound), 1);
        ExpectIdle();
        EXPECT_TRUE(Cursor().Shown()) << "the cursor stays for the next move";
    }
}

TEST_F(BoardCursorTest, SpaceOrEnterOnAGuidePageTurnsThePageAndLeavesTheBoardAlone) {
    for (KeyCode confirm : {KeyCode::Space, KeyCode::Return, KeyCode::KeypadEnter}) {
        SCOPED_TRACE(engine::KeyName(confirm));
        Prefs().SetInt("finishGuide", 0);
        Load();
        ASSERT_NE(world->startGame, nullptr);
        ASSERT_TRUE(world->startGame->Showing());
        // Every page, the last one's closing press too.
        for (int page = 0; page < game::StartGame::kNormalPages; ++page) {
            SCOPED_TRACE(page);
            EXPECT_EQ(world->startGame->count, page);
            Key(confirm);
            EXPECT_FALSE(Cursor().Shown()) << "no cursor under the guide";
            EXPECT_FALSE(KeyboardDrag());
        }
        EXPECT_FALSE(world->startGame->Showing());
        fx->Frame();
        EXPECT_FALSE(Cursor().Shown());
        // With the guide gone the same key is the board's again.
        Key(confirm);
        EXPECT_TRUE(Cursor().Shown());
    }
}

TEST_F(BoardCursorTest, TheKeyThatClosesAnEraPageLeavesTheBlockUnderTheCursorAlone) {
    for (KeyCode confirm : {KeyCode::Space, KeyCode::Return}) {
        SCOPED_TRACE(engine::KeyName(confirm));
        LoadStill();
        Put({{2, 2, BlockKind::Food, 1}});
        CursorTo(2, 2);
        // An era page up long enough for a key to close it.
        Calendar().agePage->Open();
        world->newAgeing = game::TimeScore::kClosableAfter + 1;
        fx->Frame();
        Key(confirm);
        EXPECT_FALSE(Calendar().agePage->Shown() && world->newAgeing != 0) << "the key closed the page";
        EXPECT_FALSE(KeyboardDrag()) << "and picked nothing up";
        // Once the page has gone, the next press is the board's.
        for (int i = 0; i < 200 && Calendar().agePage->Shown(); ++i) fx->Frame();
        ASSERT_FALSE(Calendar().agePage->Shown());
        fx->Frame();
        Key(confirm);
        EXPECT_TRUE(KeyboardDrag());
        world->mouse->Cancel(world->mouse->DragOwner());
    }
}

TEST_F(BoardCursorTest, KeyboardMovesSwapAndCombineByTheBoardsRules) {
    LoadStill();
    Put({{1, 1, BlockKind::Food, 1}, {2, 1, BlockKind::Culture, 1}, {3, 2, BlockKind::Food, 1},
         {3, 3, BlockKind::Food, 1}});
    // A swap: the culture block takes the food's cell.
    CursorTo(2, 1);
    Keys({KeyCode::Space, KeyCode::Left, KeyCode::Space});
    Settle();
    EXPECT_EQ(Cell(1, 1).kind, BlockKind::Culture);
    EXPECT_EQ(Cell(2, 1).kind, BlockKind::Food);
    // A combine: the food comes up beside its two kin and three become one of level 2.
    Keys({KeyCode::Right, KeyCode::Space, KeyCode::Right, KeyCode::Space});
    Settle();
    EXPECT_EQ(Cell(3, 1).kind, BlockKind::Food);
    EXPECT_EQ(Cell(3, 1).level, 2);
    EXPECT_EQ(Cell(3, 2).kind, BlockKind::Empty);
    EXPECT_EQ(Cell(3, 3).kind, BlockKind::Empty);
    EXPECT_EQ(Calendar().turn, 2);
}

TEST_F(BoardCursorTest, RefusedPickUpsAndDropsPassNoTurn) {
    struct Case {
        const char* what;
        std::vector<KeyCode> keys;  // from the cursor on (2, 2), where a food block of reach 1 stands
        bool mouseMovesAfter = false;
    } cases[] = {
        {"out of reach", {KeyCode::Space, KeyCode::Up, KeyCode::Up, KeyCode::Space}},
        {"diagonally out of reach", {KeyCode::Space, KeyCode::Up, KeyCode::Right, KeyCode::Space}},
        {"onto a beast", {KeyCode::Space, KeyCode::Left, KeyCode::Space}},
        {"onto itself", {KeyCode::Space, KeyCode::Space}},
        {"an empty cell is not picked up", {KeyCode::Down, KeyCode::Space}},
        {"a beast is not picked up", {KeyCode::Left, KeyCode::Space}},
        {"put back by Escape", {KeyCode::Space, KeyCode::Right, KeyCode::Escape}},
        {"put back when the mouse moves", {KeyCode::Space, KeyCode::Right}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadStill();
        Put({{2, 2, BlockKind::Food, 1}, {1, 2, BlockKind::Beast, 1}});
        CursorTo(2, 2);
        for (KeyCode k : c.keys) Key(k);
        if (c.mouseMovesAfter) {
            ASSERT_TRUE(KeyboardDrag());
            MoveTo({100, 100});
        }
        EXPECT_FALSE(KeyboardDrag());
        EXPECT_EQ(Cell(2, 2).kind, BlockKind::Food);
        EXPECT_TRUE(Cell(2, 2).image->ActiveSelf());
        EXPECT_EQ(Cell(1, 2).kind, BlockKind::Beast);
        EXPECT_EQ(Kinds(BlockKind::Food), 1);
        EXPECT_EQ(Calendar().turn, 0);
        EXPECT_EQ(MoveSounds(kMoveSound), 0);
        ExpectIdle();
        EXPECT_EQ(world->openMenu, nullptr) << "Escape only puts the block back";
    }
}

TEST_F(BoardCursorTest, EscapeWithNothingHeldStillOpensTheSettingsPanel) {
    LoadStill();
    Put({{2, 2, BlockKind::Food, 1}});
    CursorTo(2, 2);
    Keys({KeyCode::Space, KeyCode::Escape});
    EXPECT_EQ(world->openMenu, nullptr);
    Key(KeyCode::Escape);
    EXPECT_EQ(world->openMenu, world->esc);
    // With the panel up the arrows are the panel's: the cursor stays and picks nothing up.
    Keys({KeyCode::Right, KeyCode::Space});
    EXPECT_EQ(Cursor().X(), 2);
    EXPECT_EQ(world->mouse->DragOwner(), nullptr);
}

TEST_F(BoardCursorTest, AMouseDragIsNotTheKeyboards) {
    LoadStill();
    Put({{2, 2, BlockKind::Food, 1}});
    // The mouse picks the block up and holds it; the keys cannot drop or cancel it.
    Down(At(2, 2));
    MoveTo(At(3, 2));
    ASSERT_NE(world->mouse->DragOwner(), nullptr);
    Keys({KeyCode::Space, KeyCode::Up, KeyCode::Space});
    EXPECT_EQ(world->mouse->DragOwner(), &Cell(2, 2));
    EXPECT_EQ(world->mouse->PointerId(), game::PointerInput::kMousePointer);
    Up(At(3, 2));
    EXPECT_EQ(Cell(3, 2).kind, BlockKind::Food);
    EXPECT_EQ(Calendar().turn, 1);
}

// ---------------------------------------------------------------------------
// Skills, heroes and the technology panel

TEST_F(BoardCursorTest, DigitKeysTakeTheSkillOfTheirWell) {
    LoadStill();
    world->rock = 100;
    world->buttomUI->skillNumbers = {1, 0};  // the hunt, then new food
    world->buttomUI->UpdateSkill();
    Put({{1, 1, BlockKind::Beast, 1}});
    auto& hunt = *dynamic_cast<game::Skill*>(world->buttomUI->skills[0]);
    auto& food = *dynamic_cast<game::Skill*>(world->buttomUI->skills[1]);

    // A well with no skill (the third) takes nothing.
    Key(KeyCode::Digit3);
    EXPECT_EQ(world->mouse->DragOwner(), nullptr);

    // 2: new food, carried to an empty cell and dropped there.
    Key(KeyCode::Digit2);
    EXPECT_TRUE(Cursor().Shown());
    EXPECT_EQ(world->mouse->DragOwner(), &food);
    EXPECT_TRUE(world->mouse->skill->ActiveSelf()) << "the skill's ghost is up";
    EXPECT_TRUE(world->kuanRange->skill) << "the area frame follows the cursor";
    Keys({KeyCode::Digit1, KeyCode::Up});
    EXPECT_EQ(world->mouse->DragOwner(), &food) << "another digit does not take a second skill";
    Key(KeyCode::Space);
    Settle();
    EXPECT_EQ(Cell(2, 3).kind, BlockKind::Food);
    ExpectIdle();

    // 1: the hunt, put back by Escape at no cost, then used on the beast.
    int industry = world->rock + world->buttomUI->rock->numberWait;
    Key(KeyCode::Digit1);
    EXPECT_EQ(world->mouse->DragOwner(), &hunt);
    Key(KeyCode::Escape);
    EXPECT_EQ(world->mouse->DragOwner(), nullptr);
    EXPECT_EQ(world->rock + world->buttomUI->rock->numberWait, industry);
    EXPECT_EQ(world->openMenu, nullptr);
    CursorTo(1, 1);
    Keys({KeyCode::Digit1, KeyCode::Return});
    Settle();
    EXPECT_EQ(Cell(1, 1).kind, BlockKind::Empty);
    EXPECT_LT(world->rock + world->buttomUI->rock->numberWait, industry);
    EXPECT_EQ(Calendar().turn, 0) << "skills pass no turn";
}

// The controller's buttons are the keys' actions: the D-pad walks the cursor, A
// picks up and drops, B puts back, the shoulders cycle the skill wells (the
// skill carried goes back), X opens the technology panel, Start the settings.
TEST_F(BoardCursorTest, TheControllerPlaysTheBoardWithTheKeysActions) {
    using engine::ControllerButton;
    auto button = [&](ControllerButton b) { fx->Button(b); };
    LoadStill();
    world->rock = 100;
    world->buttomUI->skillNumbers = {1, 0};  // the hunt, then new food
    world->buttomUI->UpdateSkill();
    Put({{2, 2, BlockKind::Food, 1}});
    auto& hunt = *dynamic_cast<game::Skill*>(world->buttomUI->skills[0]);
    auto& food = *dynamic_cast<game::Skill*>(world->buttomUI->skills[1]);

    button(ControllerButton::DpadRight);
    EXPECT_TRUE(Cursor().Shown()) << "the first press brings the cursor up in the middle";
    EXPECT_EQ(Cursor().X(), 2);
    button(ControllerButton::A);
    EXPECT_TRUE(KeyboardDrag());
    button(ControllerButton::B);
    EXPECT_FALSE(KeyboardDrag()) << "B puts the block back";
    EXPECT_EQ(world->openMenu, nullptr) << "and only that";
    button(ControllerButton::A);
    button(ControllerButton::DpadRight);
    button(ControllerButton::A);
    Settle();
    EXPECT_EQ(Cell(3, 2).kind, BlockKind::Food);
    EXPECT_EQ(Calendar().turn, 1);
    ExpectIdle();

    struct Cycle {
        ControllerButton button;
        game::Skill* held;
    } cycles[] = {{ControllerButton::RightShoulder, &hunt}, {ControllerButton::RightShoulder, &food},
                  {ControllerButton::RightShoulder, &hunt}, {ControllerButton::LeftShoulder, &food}};
    for (const Cycle& c : cycles) {
        button(c.button);
        EXPECT_EQ(world->mouse->DragOwner(), c.held);
    }
    int industry = world->rock + world->buttomUI->rock->numberWait;
    button(ControllerButton::B);
    EXPECT_EQ(world->mouse->DragOwner(), nullptr);
    EXPECT_EQ(world->rock + world->buttomUI->rock->numberWait, industry) << "cycling and putting back cost nothing";
    button(ControllerButton::LeftShoulder);
    EXPECT_EQ(world->mouse->DragOwner(), &food) << "from none, the left shoulder takes the last well";
    button(ControllerButton::B);

    world->datas->nextTechNeed = 15;
    world->culture = 20;
    button(ControllerButton::X);
    EXPECT_TRUE(world->newTech->IsShown());
    world->newTech->Close();
    for (int i = 0; i < 100 && world->newTech->IsShown(); ++i) fx->Frame();

    button(ControllerButton::Start);
    EXPECT_EQ(world->openMenu, world->esc);
    button(ControllerButton::Start);
    EXPECT_EQ(world->openMenu, nullptr) << "Start closes the settings panel again";
    EXPECT_EQ(fx->engine.input().KeyPressCount(), 0);
}

TEST_F(BoardCursorTest, HAndTheArrowsChooseAHeroWellInHeroModeOnly) {
    // A normal game has no hero wells: H does nothing.
    LoadStill();
    world->buttomUI->heroNumbers = {0};
    world->buttomUI->UpdateHero();
    Key(KeyCode::H);
    EXPECT_EQ(Cursor().HeroWell(), -1);

    LoadStill(1);
    world->buttomUI->heroNumbers = {0, 1};
    world->buttomUI->UpdateHero();
    game::Hero* first = world->buttomUI->heroes[0];
    game::Hero* second = world->buttomUI->heroes[1];
    Key(KeyCode::H);
    EXPECT_EQ(Cursor().HeroWell(), 0);
    EXPECT_EQ(world->showingHero, first) << "described as under the pointer";
    struct Step {
        KeyCode key;
        int well;
    } steps[] = {{KeyCode::Right, 1}, {KeyCode::Right, 0}, {KeyCode::Left, 1}, {KeyCode::H, 0}, {KeyCode::D, 1}};
    for (const Step& s : steps) {
        SCOPED_TRACE(engine::KeyName(s.key));
        Key(s.key);
        EXPECT_EQ(Cursor().HeroWell(), s.well);
    }
    EXPECT_EQ(world->showingHero, second);
    EXPECT_FLOAT_EQ(first->localScale.x, 1);
    // Escape leaves the wells and nothing else.
    Key(KeyCode::Escape);
    EXPECT_EQ(Cursor().HeroWell(), -1);
    EXPECT_EQ(world->showingHero, nullptr);
    EXPECT_EQ(world->openMenu, nullptr);

    // Enter takes the chosen hero; the cursor chooses its cell; Enter puts it down.
    Keys({KeyCode::H, KeyCode::Right, KeyCode::Return});
    EXPECT_EQ(world->mouse->DragOwner(), second);
    EXPECT_EQ(Cursor().HeroWell(), -1);
    Keys({KeyCode::Left, KeyCode::Return});
    EXPECT_EQ(world->mouse->DragOwner(), nullptr);
    EXPECT_EQ(world->buttomUI->heroNumbers, (std::vector<int>{0})) << "the hero left its well";
}

TEST_F(BoardCursorTest, COpensTheTechnologyPanelAndTheArrowsAndEnterChooseACard) {
    LoadStill();
    world->datas->nextTechNeed = 15;
    world->culture = 10;
    Key(KeyCode::C);
    EXPECT_FALSE(world->newTech->IsShown()) << "not before the culture is there";

    world->culture = 20;
    Key(KeyCode::C);
    ASSERT_TRUE(world->newTech->IsShown());
    for (int i = 0; i < 100 && !world->newTech->canClick; ++i) fx->Frame();
    ASSERT_TRUE(world->newTech->canClick);
    std::vector<game::TechSelection*> cards;
    for (game::TechSelection* card : world->newTech->techSelections)
        if (card->ActiveSelf()) cards.push_back(card);
    ASSERT_GE(cards.size(), 2u);
    Key(KeyCode::Right);
    EXPECT_TRUE(cards[0]->OutlineOn());
    Key(KeyCode::Right);
    EXPECT_FALSE(cards[0]->OutlineOn());
    EXPECT_TRUE(cards[1]->OutlineOn());
    EXPECT_EQ(Cursor().X(), 0) << "the board cursor stays put";
    EXPECT_FALSE(Cursor().Shown());
    int chosen = cards[1]->number;
    Key(KeyCode::Return);
    EXPECT_EQ(world->datas->unlockTechs, (std::vector<int>{chosen}));
    for (int i = 0; i < 100 && world->newTech->IsShown(); ++i) fx->Frame();
    EXPECT_FALSE(world->newTech->IsShown());
    EXPECT_EQ(fx->engine.time().timeScale, 1);
}

TEST_F(BoardCursorTest, TheFullHeroChoiceTakesTheKeysAndTheCollapsedOneLeavesThemToTheBoard) {
    LoadStill(1);
    game::ChooseHero& choice = *world->chooseHero;
    ASSERT_EQ(choice.canPickHeros.size(), 2u) << "a Hero Mode game opens with an offer";
    choice.OpenChoose();
    for (int i = 0; i < 200 && !choice.canPick; ++i) fx->Frame();
    ASSERT_TRUE(choice.canPick);
    game::HeroSelection* first = choice.heroSelections[0];
    game::HeroSelection* second = choice.heroSelections[1];
    Key(KeyCode::Right);
    EXPECT_FLOAT_EQ(first->localScale.x, game::HeroSelection::kHighlightScale);
    Key(KeyCode::Right);
    EXPECT_FLOAT_EQ(first->localScale.x, 1);
    EXPECT_FLOAT_EQ(second->localScale.x, game::HeroSelection::kHighlightScale);
    EXPECT_FALSE(Cursor().Shown()) << "the board under the full panel takes no key";

    // The third choice collapses the panel; the arrows are then the board's.
    Keys({KeyCode::Right, KeyCode::Return});
    ASSERT_TRUE(choice.IsShown());
    EXPECT_FALSE(choice.big->ActiveSelf());
    Key(KeyCode::Right);
    EXPECT_TRUE(Cursor().Shown());

    // Expanded again by the pointer, the keys take the second hero.
    choice.ShowBig();
    int taken = second->number;
    Keys({KeyCode::Right, KeyCode::Right, KeyCode::Space});
    EXPECT_FALSE(choice.IsShown());
    EXPECT_EQ(world->buttomUI->heroNumbers, (std::vector<int>{taken}));
}

}  // namespace
