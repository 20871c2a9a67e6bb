/*
 * Plays the guide that covers the first battle of each mode and checks its pages, texts, frame,
 * stored flags and hold over the board. NewGame stores the preferences and starts the program;
 * Again then fills the mode record, loads the battle and waits for the first blocks, and can be
 * called alone for another game in the same run. Pages are turned with the Continue button, the
 * right mouse button, keys, taps or a controller. The last page stores a flag for its mode, and
 * later games read it to skip that guide.
 */
#include "game/frontend/StartGame.h"

#include <gtest/gtest.h>

#include "game/settings/Texts.h"

#include <functional>
#include <ostream>
#include <string>

#include "engine/scene/Engine.h"
#include "game/board/Block.h"
#include "game/board/World.h"
#include "game/progression/ChooseHero.h"
#include "game/scenes/BattleScene.h"
#include "game/frontend/Esc.h"
#include "tests/game/settings/FrontEndFixture.h"

namespace {

using frontend_test::FrontEnd;

// A node path, usable both for clicking the button and for finding its label below it.
constexpr const char* kContinue = "GuideCanvas/StartGame/Box/Continue";
// Frames for the three first blocks to appear (20 fixed steps each).
constexpr int kFirstBlocksFrames = 70;

// The shared members are public because the functions in the table of ways to turn a page call
// them from outside the class.
class StartGameTest : public FrontEnd {
public:
    // The cases below drive the guide through these.
    using FrontEnd::Click;
    using FrontEnd::fx;
    using FrontEnd::Key;

    // A first start already made, in the given language; then a new game of that mode.
    void NewGame(int hard, bool english = true) {
        Prefs().SetInt("firstOpen", 1);
        Prefs().SetInt("english", english ? 1 : 0);
        StartGame();
        Again(hard);
    }
    // The next new game of the same run.
    void Again(int hard) {
        // The record has to be filled before Load, which brings up the battle in that mode. The
        // pairs match the menu's own: 0 with difficulty 1 is Easy, 1 with difficulty 3 is Hard.
        Menu().hard = hard;
        Menu().difficulty = hard ? 3 : 1;
        Menu().loading = game::MenuData::kNewGame;
        Load("SampleScene");
        // Three blocks at 20 steps make 60, so at one step a frame 70 leaves ten to spare. Tests
        // that look at the board rely on the blocks being there.
        fx->Frame(kFirstBlocksFrames);
    }
    game::World& World() { return *static_cast<game::World*>(fx->engine.Find("World")); }
    game::StartGame& Guide() { return *World().startGame; }
    // Taken from the dump, so the page is checked as reported and can be compared with the guide's
    // count separately.
    int Page() { return Guide().DumpState()["page"].get<int>(); }
    // Clicks the real button, so it works only while the guide is up and the button is shown.
    void Turn(int pages) {
        for (int i = 0; i < pages; ++i) Click(kContinue);
    }
    void RightClick(engine::Vec2 at) {
        // The last argument, 1, is the right mouse button. Press and release each get a frame of
        // their own.
        fx->Inject(engine::InputEventType::MouseDown, at, 1);
        fx->Frame();
        fx->Inject(engine::InputEventType::MouseUp, at, 1);
        fx->Frame();
    }
    // Somewhere on the guide's veil, away from its box and from the board.
    engine::Vec2 Beside() { return fx->engine.ScreenSize() * 0.1f + engine::Vec2(0, fx->engine.ScreenSize().y * 0.6f); }
};

// --- every way of turning a page turns exactly one ---

struct TurnCase {
    const char* name;
    // Takes the test as an argument because the table is built before any game is running.
    std::function<void(StartGameTest&)> act;
};
void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }

class GuideTurns : public StartGameTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(GuideTurns, OnePageAtATime) {
    NewGame(0);
    ASSERT_TRUE(Guide().Showing());
    ASSERT_EQ(Page(), 0);
    // Acts twice, checking after each: an input that skipped a page, or that worked only once,
    // would both be caught.
    GetParam().act(*this);
    EXPECT_EQ(Page(), 1);
    EXPECT_EQ(Guide().count, 1);
    GetParam().act(*this);
    EXPECT_EQ(Page(), 2);
}

// The fixture's Click takes the path of a node, while fx->Click takes a point on the screen. The
// cases that press beside the box need the second, as they must miss the button.
INSTANTIATE_TEST_SUITE_P(
    StartGameTest, GuideTurns,
    ::testing::Values(TurnCase{"ContinueButton", [](StartGameTest& t) { t.Click(kContinue); }},
                      TurnCase{"RightClick", [](StartGameTest& t) { t.RightClick(t.Beside()); }},
                      TurnCase{"Enter", [](StartGameTest& t) { t.Key(engine::KeyCode::Return); }},
                      TurnCase{"KeypadEnter", [](StartGameTest& t) { t.Key(engine::KeyCode::KeypadEnter); }},
                      TurnCase{"Space", [](StartGameTest& t) { t.Key(engine::KeyCode::Space); }},
                      TurnCase{"ClickBesideTheBox", [](StartGameTest& t) { t.fx->Click(t.Beside()); }},
                      TurnCase{"Tap", [](StartGameTest& t) { t.fx->Click(t.Beside(), 0); }}),
    [](const ::testing::TestParamInfo<TurnCase>& info) { return std::string(info.param.name); });

TEST_F(StartGameTest, AltEnterSwitchesTheDisplayAndLeavesThePageAlone) {
    NewGame(0);
    // Return alone turns the page, as the table above shows; with Alt held it belongs to the
    // display mode.
    Key(engine::KeyCode::Return, engine::kModAlt);
    EXPECT_EQ(Page(), 0);
}

// --- each mode's guide, to its end ---

struct ModeCase {
    const char* name;
    int hard;
    int pages;
    const char* flag;
    const char* otherFlag;
};
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

class GuideModes : public StartGameTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(GuideModes, TheLastPageStoresOnlyItsOwnFlagAndTheNextGameHasNoGuide) {
    const ModeCase& c = GetParam();
    NewGame(c.hard);
    ASSERT_TRUE(Guide().Showing());
    // Has to hold before any page is turned, because the turns below are counted from it.
    ASSERT_EQ(Guide().DumpState()["pages"].size(), static_cast<size_t>(c.pages));
    // Stops on the last page, where the flag must still be unset. For the normal guide that is
    // five turns, to page 5 of 0 to 5; the sixth turn ends it.
    Turn(c.pages - 1);
    EXPECT_EQ(Page(), c.pages - 1);
    EXPECT_EQ(Prefs().GetInt(c.flag, 0), 0) << "stored before the end";
    Turn(1);
    EXPECT_FALSE(Guide().Showing());
    EXPECT_FALSE(fx->engine.Find(kContinue)->ActiveSelf());
    EXPECT_EQ(Prefs().GetInt(c.flag, 0), 1);
    EXPECT_EQ(Prefs().GetInt(c.otherFlag, 0), 0);

    // The next start of the game reads the flag: no guide for this mode, the other's still to come.
    StartGame();
    // Follows a fresh StartGame, so the flag has to come from the preferences and not from the
    // state of the game just played.
    Again(c.hard);
    EXPECT_FALSE(Guide().Showing());
    // 1 - hard gives the other mode, whose guide must start from page 0, untouched by the finished
    // one.
    Again(1 - c.hard);
    EXPECT_TRUE(Guide().Showing());
    EXPECT_EQ(Page(), 0);
}

INSTANTIATE_TEST_SUITE_P(StartGameTest, GuideModes,
                         ::testing::Values(ModeCase{"Normal", 0, 6, "finishGuide", "finishHardGuide"},
                                           ModeCase{"HeroMode", 1, 4, "finishHardGuide", "finishGuide"}),
                         [](const ::testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

TEST_F(StartGameTest, AGuideLeftUnfinishedComesBackFromItsFirstPage) {
    NewGame(0);
    // Leaves the guide on page 3 of 0 to 5, so a guide that remembered its page would be noticed.
    Turn(3);
    // Back to the menu before the end, as the settings panel's way back does.
    Load("Menu");
    Again(0);
    EXPECT_TRUE(Guide().Showing());
    EXPECT_EQ(Page(), 0);
    EXPECT_EQ(Prefs().GetInt("finishGuide", 0), 0);
}

// --- the hero choice in Hero Mode ---

TEST_F(StartGameTest, TheHeroChoiceOpensOnceWithThePageOnHeroes) {
    NewGame(1);
    game::ChooseHero& choice = *World().chooseHero;
    // opened counts how often the choice was opened. Counting, and not only looking whether it is
    // shown, is what reveals a second opening.
    EXPECT_EQ(choice.opened, 0) << "the guide offers the first heroes itself";
    EXPECT_FALSE(choice.IsShown());
    Turn(1);
    EXPECT_EQ(choice.opened, 0);
    // The second turn reaches the page on heroes, and only that may open the choice.
    Turn(1);
    EXPECT_EQ(Page(), game::StartGame::kHeroPage);
    EXPECT_EQ(choice.opened, 1);
    EXPECT_TRUE(choice.IsShown());
    // A copy, so it can be compared after the guide has ended.
    std::vector<int> offer = choice.canPickHeros;
    Turn(2);
    EXPECT_FALSE(Guide().Showing());
    EXPECT_EQ(choice.opened, 1);
    // Two turns before and two here finish the four pages. The same offer shows that the end of
    // the guide did not open the choice again with new heroes.
    EXPECT_EQ(choice.canPickHeros, offer);
    EXPECT_TRUE(choice.IsShown());
}

TEST_F(StartGameTest, WithTheHeroGuideReadTheStartOpensTheChoiceItself) {
    // Stored before NewGame, so the battle begins with the guide already read. With no page left
    // to open the choice, the start must do it.
    Prefs().SetInt("finishHardGuide", 1);
    NewGame(1);
    EXPECT_FALSE(Guide().Showing());
    EXPECT_EQ(World().chooseHero->opened, 1);
}

// --- nothing is played behind the guide ---

TEST_F(StartGameTest, ADragWhileTheGuideShowsMovesNothingAndTakesNoTurn) {
    NewGame(0);
    // The drag needs a block to pick up at this cell and would prove nothing on an empty one, so
    // the test stops if the block is missing.
    ASSERT_EQ(World().blockCells[0][2]->kind, game::BlockKind::Culture);
    engine::Vec2 from = fx->engine.Find(game::BattleScene::CellPath(0, 2))->WorldRect().Center();
    engine::Vec2 to = fx->engine.Find(game::BattleScene::CellPath(1, 2))->WorldRect().Center();
    fx->Press(from);
    fx->PointerMove(to);
    // Checked while the pointer is still down, since a drag would be visible only between press
    // and release.
    EXPECT_EQ(World().movingBlock, nullptr);
    EXPECT_FALSE(World().DumpState()["drag"]["dragging"].get<bool>());
    fx->PointerUp(to);
    // Gives a move time to finish, so an unchanged board means that nothing moved and not that it
    // was checked too early.
    fx->Frame(30);
    EXPECT_EQ(World().blockCells[0][2]->kind, game::BlockKind::Culture);
    EXPECT_EQ(World().blockCells[1][2]->kind, game::BlockKind::Empty);
    EXPECT_EQ(World().DumpState()["calendar"]["turn"], 0);

    // The same drag once the guide is read is a move.
    while (Guide().Showing()) Guide().NextStep();
    // The same two points are used again, so the finished guide is the only difference between the
    // drag that did nothing and the one that moves the block and takes turn 1.
    fx->Press(from);
    fx->PointerMove(to);
    fx->PointerUp(to);
    fx->Frame(30);
    EXPECT_EQ(World().blockCells[1][2]->kind, game::BlockKind::Culture);
    EXPECT_EQ(World().DumpState()["calendar"]["turn"], 1);
}

TEST_F(StartGameTest, ABlockRefusesTheDragWhileTheGuideShowsEvenWithoutItsVeil) {
    NewGame(0);
    // A press that reaches the block itself (the veil let it through) still picks nothing up.
    Guide().image->raycastTarget = false;
    engine::Vec2 from = fx->engine.Find(game::BattleScene::CellPath(0, 2))->WorldRect().Center();
    fx->Press(from);
    EXPECT_EQ(World().movingBlock, nullptr);
    fx->PointerUp(from);
}

TEST_F(StartGameTest, ARightClickTurnsThePageWithoutDescribingTheCell) {
    NewGame(0);
    engine::Vec2 cell = fx->engine.Find(game::BattleScene::CellPath(0, 2))->WorldRect().Center();
    // The pointer rests on the cell first, so the right click has a block under it that it could
    // describe.
    fx->Inject(engine::InputEventType::MouseMove, cell);
    fx->Frame();
    RightClick(cell);
    EXPECT_EQ(Page(), 1);
    EXPECT_EQ(World().DumpState()["drag"]["information"], false);
}

TEST_F(StartGameTest, WithTheSettingsPanelOverItTheKeysAreThePanels) {
    NewGame(0);
    Key(engine::KeyCode::Escape);
    ASSERT_TRUE(World().esc->Shown());
    // Both keys turn a page when the guide has them, so a page still at 0 shows that the open
    // panel kept them.
    Key(engine::KeyCode::Return);
    Key(engine::KeyCode::Space);
    EXPECT_EQ(Page(), 0);
    Key(engine::KeyCode::Escape);
    EXPECT_TRUE(Guide().Showing());
    // After the panel is closed the same key must reach the guide again.
    Key(engine::KeyCode::Return);
    EXPECT_EQ(Page(), 1);
}

TEST_F(StartGameTest, WithoutAContinueButtonTheFirstPageStaysUp) {
    NewGame(0);
    // The guide starts again as a scene without the button would have it.
    game::StartGame& guide = Guide();
    // The guide is switched off while its button and count are changed and switched on only when
    // both are ready, so that it starts up in that state.
    guide.SetActive(false);
    guide.continueButton->SetActive(false);
    guide.continueButton = nullptr;
    guide.count = 0;
    guide.AllPosition();
    guide.SetActive(true);
    fx->Frame();
    // Enter, the right button and a click beside the box each turn a page in a normal guide. None
    // may do so here, nor may waiting the 100 frames.
    Key(engine::KeyCode::Return);
    RightClick(Beside());
    fx->Click(Beside());
    fx->Frame(100);
    EXPECT_TRUE(guide.Showing());
    EXPECT_EQ(Page(), 0);
}

// --- texts ---

TEST_F(StartGameTest, EnglishPutsTheEnglishTextsOnEveryPageOfBothGuides) {
    NewGame(0, true);
    game::StartGame& g = Guide();
    EXPECT_EQ(g.title->text->text, game::Tr(game::Language::English, game::StartGame::kTitle));
    // The game was started in normal mode, yet the hero guide's texts are checked too: both sets
    // must be translated whichever mode is played.
    for (int i = 0; i < game::StartGame::kNormalPages; ++i)
        EXPECT_EQ(g.texts[i]->Find("Text")->text->text, game::Tr(game::Language::English, game::StartGame::kTexts[i])) << "page " << i;
    for (int i = 0; i < game::StartGame::kHardPages; ++i)
        EXPECT_EQ(g.hardTexts[i]->Find("Text")->text->text, game::Tr(game::Language::English, game::StartGame::kHardTexts[i])) << "page " << i;
    EXPECT_EQ(fx->engine.Find(std::string(kContinue) + "/Text")->text->text, "Continue");
}

TEST_F(StartGameTest, TheHeadingNamesTheControllersButtonWhileTheControllerIsInUseAndATurnsThePage) {
    struct Case {
        int hard;
        bool english;
        const char* pointer;
        const char* controller;
    } cases[] = {{0, true, "Right click to continue.", "Press A to continue."},
                 {1, false, "点击右键继续。", "按 A 键继续。"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.english ? "English" : "Chinese");
        NewGame(c.hard, c.english);
        game::StartGame& g = Guide();
        EXPECT_EQ(g.title->text->text, c.pointer);
        // This one press does two things: it turns the page and makes the controller the device in
        // use, which changes the heading.
        fx->Button(engine::ControllerButton::A);
        EXPECT_EQ(Page(), 1) << "A turns the page";
        EXPECT_EQ(g.title->text->text, c.controller);
        // The mouse takes over again in the same way, so the heading must go back to its first
        // wording.
        RightClick(Beside());
        EXPECT_EQ(Page(), 2);
        EXPECT_EQ(g.title->text->text, c.pointer) << "the mouse in use again";
    }
}

TEST_F(StartGameTest, ChineseKeepsTheChineseTextsOfBothGuides) {
    NewGame(1, false);
    game::StartGame& g = Guide();
    EXPECT_EQ(g.title->text->text, "点击右键继续。");
    for (int i = 0; i < game::StartGame::kNormalPages; ++i) {
        const std::string& text = g.texts[i]->Find("Text")->text->text;
        EXPECT_FALSE(text.empty());
        // The Chinese wording is not written out here. It is enough that the text is there and is
        // not the English one.
        EXPECT_NE(text, game::Tr(game::Language::English, game::StartGame::kTexts[i])) << "page " << i;
    }
    for (int i = 0; i < game::StartGame::kHardPages; ++i)
        EXPECT_NE(g.hardTexts[i]->Find("Text")->text->text, game::Tr(game::Language::English, game::StartGame::kHardTexts[i])) << "page " << i;
}

// --- the frame points at what the page explains ---

TEST_F(StartGameTest, EachPageFramesWhatItExplains) {
    // Page 0 is not in the table, because each row first turns one page. The rows therefore have
    // to stay in page order without gaps.
    NewGame(0);
    struct Case {
        int page;
        const char* target;  // nullptr: the page frames nothing
    } cases[] = {{1, "Canvas/ButtomUI/Food"},
                 {2, "Canvas/ButtomUI/Industry"},
                 {3, "Canvas/ButtomUI/Culture/Gauge"},
                 {4, "Canvas/ButtomUI/Skills/SkillWell0"},
                 {5, nullptr}};
    engine::Node* marker = Guide().marker;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        Turn(1);
        // One more frame lets the marker settle on the new page's target before it is measured.
        fx->Frame();
        ASSERT_EQ(Page(), c.page);
        if (!c.target) {
            EXPECT_FALSE(marker->ActiveSelf());
            continue;
        }
        ASSERT_TRUE(marker->ActiveSelf());
        engine::Rect frame = marker->WorldRect();
        engine::Rect target = fx->engine.Find(c.target)->WorldRect();
        // The frame must hold the target's centre and reach past or up to both its sides. Its
        // height is not compared any further.
        EXPECT_TRUE(frame.Contains(target.Center()));
        EXPECT_LE(frame.x, target.x);
        EXPECT_GE(frame.x + frame.width, target.x + target.width);
    }
}

}  // namespace
