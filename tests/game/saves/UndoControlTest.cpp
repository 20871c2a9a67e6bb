// Taking moves back in a real battle scene, through the keys a player
// presses: undo then redo gives back exactly the game before the undo (its
// saved form, and so the blocks drawn next), an undone move played again
// draws the same blocks, and undo is refused where it must be, the game
// left as it was.
#include "game/saves/UndoControl.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioOutput.h"
#include "engine/input/KeyCode.h"
#include "game/calendar/CarriedMusic.h"
#include "game/core/TechRules.h"
#include "game/calendar/AgePage.h"
#include "game/frontend/GameHelpOverlay.h"
#include "game/progression/NewTech.h"
#include "game/progression/TechSelection.h"
#include "game/data/SaveData.h"
#include "game/saves/SaveGame.h"
#include "game/data/UndoHistory.h"
#include "game/frontend/Esc.h"
#include "game/input/BoardCursor.h"
#include "tests/game/board/MoveFixture.h"

namespace {

using board_test::Placed;
using engine::KeyCode;
using game::BlockKind;
using game::UndoControl;

// Start sends difficulty kHard and above to Load(1) and the rest to Load(0), so the values must
// stay in rising order: kNormal, 2, gives Load(0), and kHell, 4, gives Load(1).
constexpr int kEasy = 1, kNormal = 2, kHard = 3, kHell = 4;

// The fixture of the cases below. An undo or redo that succeeds loads the battle scene again, so
// `world` and whatever was reached through it belong to one scene. Press looks the World up again
// after its key; a case that gets there by a click or a controller button has to do the same
// itself.
class UndoScene : public board_test::MoveScene {
public:
    // What the cases below play.
    using MoveScene::Drag;
    using MoveScene::Put;
    using MoveScene::Calendar;
    using MoveScene::Cell;
    using MoveScene::Prefs;
    // For the lambdas of the case tables, which are not members. Ask for it again after Undo or
    // Redo instead of keeping the pointer.
    game::World* World() { return world; }

    // A new game at a difficulty (Hero Mode for Hard and Hell), its first blocks in place.
    game::World& Start(int difficulty = kEasy) {
        // Set before Load, so that the scene being loaded already finds the difficulty chosen.
        Menu().difficulty = difficulty;
        Load(difficulty >= kHard ? 1 : 0);
        // A Hero Mode game opens on the hero choice; these games are played without heroes.
        if (world->chooseHero && world->chooseHero->panel) world->chooseHero->panel->SetActive(false);
        Settle();
        return *world;
    }
    // A press at one point carried to another and let go there.
    void DragPoint(engine::Vec2 from, engine::Vec2 to) {
        Down(from);
        MoveTo(to);
        Up(to);
    }
    // The result of Find is used unchecked, so the path must name a node that stands in the
    // current scene.
    engine::Vec2 Centre(const std::string& path) { return fx->engine.Find(path)->WorldRect().Center(); }
    // The first skill of the bar dropped on cell (x, y).
    void UseFirstSkill(int x, int y) { DragPoint(Centre("Canvas/ButtomUI/Skills/SkillWell0/Skill"), At(x, y)); }
    // Culture at the need: the culture slot glows.
    void CultureAtNeed() {
        // The field is written directly, past the game's own counting, so AllChange has to follow
        // to bring the bar into line with it.
        world->culture = world->datas->nextTechNeed;
        world->buttomUI->AllChange();
    }
    // Opens the technology panel from the culture slot and chooses its first card.
    void ChooseFirstTechnology() {
        Click(Centre("Canvas/ButtomUI/Culture"));
        // Waits until the panel takes clicks. The bound of 300 frames turns a panel that never
        // gets there into a failed check instead of an endless loop.
        for (int i = 0; i < 300 && !world->newTech->canClick; ++i) fx->Frame();
        // A failed ASSERT returns from this helper alone; the calling case runs on, already marked
        // as failed.
        ASSERT_TRUE(world->newTech->canClick) << "the panel opened";
        // The card's place is read once the panel is ready for clicks, and the pointer is moved
        // there before the click.
        engine::Vec2 card = world->newTech->techSelections[0]->WorldRect().Center();
        MoveTo(card);
        Click(card);
        for (int i = 0; i < 300 && world->newTech->IsShown(); ++i) fx->Frame();
        ASSERT_FALSE(world->newTech->IsShown()) << "the panel closed";
    }

    // A key with its modifiers, then the scene that stands after it.
    void Press(KeyCode key, int mods) {
        fx->Key(key, mods);
        // A restored game has a new World, and the old pointer would be left over from the scene
        // before. When nothing was restored the lookup finds the same node, which the refusal
        // cases check by comparing pointers.
        world = static_cast<game::World*>(fx->engine.Find("World"));
    }
    void Undo() { Press(KeyCode::Z, engine::kModCtrl); }
    void Redo() { Press(KeyCode::Y, engine::kModCtrl); }
    // Plays until the board is at rest, closing the era page once it can be.
    void Rest(int limit = 3000) {
        // Each pass that does not return plays one frame, so the limit counts frames whether the
        // era page is up or not.
        for (int i = 0; i < limit; ++i) {
            game::AgePage* page = Calendar().agePage;
            if (page && page->Shown()) {
                // The page is clicked once its hint is ready; until then the loop lets frames
                // pass, and it takes up the board again when the page has gone.
                if (page->HintIsReady()) Click();
                fx->Frame();
                continue;
            }
            // Both must hold: no era change pending and the board settled. A state saved earlier
            // could catch a move half done.
            if (world->newAgeing == 0 && world->Settled()) return;
            fx->Frame();
        }
        // This marks the case as failed but does not stop it, so later checks may fail as a
        // consequence.
        ADD_FAILURE() << "the board did not come to rest";
    }
    void Frames(int n) { fx->Frame(n); }
    using MoveScene::Down;
    using MoveScene::MoveTo;
    using MoveScene::Up;
    using MoveScene::At;
    using MoveScene::Click;
    // The history lives in the services and not in the World, so it is still there after an undo
    // has replaced the scene.
    game::UndoHistory& History() { return services->undoHistory; }

protected:
    void SetUp() override {
        // The base goes first: it prepares the fixture that the preferences and the listener below
        // rely on.
        MoveScene::SetUp();
        // A player who has started before and reads English.
        Prefs().SetInt("firstOpen", 1);
        // The cases compare notices and labels with English texts, so the language has to be fixed
        // here.
        Prefs().SetInt("english", 1);
        // Starting a game loads scenes too, so cases note the count just before the key and
        // compare against that, not against zero.
        fx->engine.AddSceneLoadedListener([this](const std::string&) { ++sceneLoads; });
    }
    // The game as a save captures it: every value a slot keeps, the random source among them.
    std::string Saved() {
        // Two games count as equal when their slots give the same JSON text. Since the random
        // source is part of it, equal texts also mean that the next draws agree; state that a slot
        // does not hold is not compared.
        game::SaveData d;
        world->saveGame->CaptureGame(d);
        return game::SaveDataToJson(d).dump();
    }
    std::string Notice() { return world->undoControl->noticeText->text->text; }
    bool NoticeShown() { return world->undoControl->notice->ActiveSelf(); }

    // GoogleTest builds a new fixture object for each test, so the count starts from zero every
    // time.
    int sceneLoads = 0;
};

// ---------------------------------------------------------------------------
// Undo, redo, and the same move again

struct MoveCase {
    // The functions take the scene as an argument because the table is built before any fixture
    // object exists.
    const char* name;
    std::function<void(UndoScene&)> setUp;  // on a new Easy game at rest
    std::function<void(UndoScene&)> move;   // one move, by the pointer
    std::function<bool(UndoScene&)> made;   // the move did what the case says, once at rest
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// MoveCase. Failures then print the case's name instead of the bytes of the struct.
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class UndoMoves : public UndoScene, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(UndoMoves, UndoThenRedoGivesBackTheGameBeforeTheUndoAndTheSameMoveDrawsTheSameBlocks) {
    Start();
    GetParam().setUp(*this);
    Rest();
    // Taken after setUp and Rest, so whatever the case arranged, such as food at zero, belongs to
    // the state that undo must give back.
    const std::string before = Saved();
    GetParam().move(*this);
    Rest();
    const std::string after = Saved();
    ASSERT_TRUE(GetParam().made(*this));
    const int loads = sceneLoads;

    Undo();
    // Exactly one load: a count unchanged would mean nothing was restored, and a higher one that
    // the scene was built more than once.
    EXPECT_EQ(sceneLoads, loads + 1) << "the battle scene stands again";
    EXPECT_EQ(Saved(), before);
    EXPECT_TRUE(NoticeShown());
    EXPECT_EQ(Notice(), "Move undone");
    EXPECT_TRUE(world->appearBlocks.empty()) << "nothing waits to appear on a restored board";

    Redo();
    EXPECT_EQ(Saved(), after);
    EXPECT_EQ(Notice(), "Move redone");

    // A second undo works only if the redo put the move back on the undo side. It also brings the
    // game to the point from which the move is played again.
    Undo();
    EXPECT_EQ(Saved(), before);
    // Played again from the restored game, the move draws the same blocks.
    GetParam().move(*this);
    Rest();
    EXPECT_EQ(Saved(), after);
    EXPECT_FALSE(world->services->undoHistory.CanRedo()) << "a new move drops the redo list";
}

// Each case gives what to arrange, the move, and a check that the move had its effect, so a drag
// that did nothing cannot pass. For the era change, lastTurn is set to ageturns[0], and a single
// drag then takes EraIndex from 0 to 1.
INSTANTIATE_TEST_SUITE_P(
    Moves, UndoMoves,
    ::testing::Values(
        MoveCase{"APlainMove", [](UndoScene&) {}, [](UndoScene& s) { s.Drag(0, 2, 1, 2); },
                 [](UndoScene& s) { return s.Cell(1, 2).kind == BlockKind::Culture; }},
        MoveCase{"ACombine", [](UndoScene& s) { s.Put({{3, 3, BlockKind::Food, 1}, {2, 2, BlockKind::Food, 1}}); },
                 [](UndoScene& s) { s.Drag(2, 2, 2, 3); },
                 [](UndoScene& s) { return s.World()->datas->combineCount == 1; }},
        MoveCase{"ASkill", [](UndoScene&) {}, [](UndoScene& s) { s.UseFirstSkill(2, 2); },
                 [](UndoScene& s) { return s.World()->datas->skillCounts.at(0) == 1; }},
        MoveCase{"ATechnologyChoice", [](UndoScene& s) { s.CultureAtNeed(); },
                 [](UndoScene& s) { s.ChooseFirstTechnology(); },
                 [](UndoScene& s) { return s.World()->datas->unlockTechs.size() == 1; }},
        MoveCase{"AcrossAnEraChange", [](UndoScene& s) { s.Calendar().lastTurn = s.Calendar().ageturns[0]; },
                 [](UndoScene& s) { s.Drag(0, 2, 1, 2); }, [](UndoScene& s) { return s.World()->EraIndex() == 1; }},
        MoveCase{"JustBeforeStarvation", [](UndoScene& s) { s.World()->food = 0; },
                 [](UndoScene& s) { s.Drag(0, 2, 1, 2); },
                 [](UndoScene& s) {
                     // The food still waiting to be counted is added to what is there. With food
                     // at 0 and -1 waiting the sum is -1: the game is lost but `dead` is not yet
                     // set, and undo must still work.
                     game::World& w = *s.World();
                     return w.food + w.buttomUI->food->numberWait < 0 && !w.dead;
                 }}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Where undo is refused

struct RefusalCase {
    const char* name;
    int difficulty;
    std::function<void(UndoScene&)> before;  // from a new game at rest
    bool redo;                               // Ctrl+Y instead of Ctrl+Z
    const char* notice;                      // what the player reads, or nullptr for nothing
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class UndoRefused : public UndoScene, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(UndoRefused, TheKeyChangesNothingAndSaysWhyWhereThePlayerShouldKnow) {
    const RefusalCase& c = GetParam();
    Start(c.difficulty);
    c.before(*this);
    // Kept for its address: a restored state would come with another World.
    game::World* before = world;
    const int loads = sceneLoads;
    // Counted after `before` has run, because that step makes moves and may undo one itself.
    const std::size_t undoable = History().UndoCount(), redoable = History().RedoCount();
    // An unsettled board is not captured; the empty string marks that, and the comparison after
    // the key is then skipped.
    const std::string saved = world->Settled() ? Saved() : std::string();
    // Where nothing is said, there is a move to take back: only the moment refuses it.
    if (!c.notice) ASSERT_EQ(undoable, 1u);

    if (c.redo)
        Redo();
    else
        Undo();
    EXPECT_EQ(sceneLoads, loads) << "no state was restored";
    EXPECT_EQ(world, before);
    EXPECT_EQ(History().UndoCount(), undoable);
    EXPECT_EQ(History().RedoCount(), redoable);
    if (!saved.empty() && world->Settled()) EXPECT_EQ(Saved(), saved);
    if (c.notice) {
        EXPECT_TRUE(NoticeShown());
        // The text matters as well as the visibility: where `before` has already undone a move, a
        // notice saying "Move undone" came first, and this press must replace it.
        EXPECT_EQ(Notice(), c.notice);
    } else {
        EXPECT_FALSE(NoticeShown());
    }
}

// A plain function, so that the table can also name it directly as a `before` step. It leaves the
// block at (1, 2), where several cases pick it up again.
void Move(UndoScene& s) {
    s.Drag(0, 2, 1, 2);
    s.Rest();
}

// The rows with a notice are refused for the difficulty or for an empty list. The rows with
// nullptr each make a move first, so there is something to undo and the refusal comes from what is
// on screen or under way.
INSTANTIATE_TEST_SUITE_P(
    Cases, UndoRefused,
    ::testing::Values(
        RefusalCase{"HeroModeOnHard", kHard, Move, false, "Undo is only on Easy and Normal"},
        RefusalCase{"HeroModeOnHell", kHell, Move, false, "Undo is only on Easy and Normal"},
        RefusalCase{"NothingToUndoInANewGame", kEasy, [](UndoScene&) {}, false, "Nothing to undo"},
        RefusalCase{"ASecondUndoWhereOneMoveIsKept", kEasy,
                    [](UndoScene& s) {
                        // Easy keeps one move unless the preference says otherwise, so the first
                        // undo uses it up and the tested key finds none.
                        Move(s);
                        s.Undo();
                    },
                    false, "Nothing to undo"},
        RefusalCase{"NormalKeepsOneMoveWhateverTheEasyPreference", kNormal,
                    [](UndoScene& s) {
                        // The preference asks for no limit, then two moves are made and one is
                        // undone. Without a limit one move would remain; "Nothing to undo" shows
                        // that Normal kept just the last.
                        s.Prefs().SetInt(UndoControl::kPreference, 1);
                        Move(s);
                        s.Drag(1, 2, 2, 2);
                        s.Rest();
                        s.Undo();
                    },
                    false, "Nothing to undo"},
        RefusalCase{"RedoAfterANewMove", kEasy,
                    [](UndoScene& s) {
                        // The undo leaves one move to redo, and the next drag discards it, so
                        // Ctrl+Y has nothing to bring back.
                        Move(s);
                        s.Undo();
                        s.Drag(4, 3, 4, 2);
                        s.Rest();
                    },
                    true, "Nothing to redo"},
        RefusalCase{"MidAnimation", kEasy,
                    [](UndoScene& s) {
                        // The two food blocks are placed before the first move, ready for the last
                        // drag to combine. No Rest follows that drag, since it would wait the
                        // animation out.
                        s.Put({{3, 3, BlockKind::Food, 1}, {2, 2, BlockKind::Food, 1}});
                        Move(s);
                        s.Drag(2, 2, 2, 3);  // the combine slides in while the key goes down
                        EXPECT_FALSE(s.World()->Settled());
                    },
                    false, nullptr},
        RefusalCase{"ABlockHeld", kEasy,
                    [](UndoScene& s) {
                        Move(s);
                        // There is no Up here, so the block is still in hand when the key arrives.
                        s.Down(s.At(1, 2));
                        s.MoveTo(s.At(2, 2));
                        EXPECT_NE(s.World()->mouse->DragOwner(), nullptr);
                    },
                    false, nullptr},
        RefusalCase{"TheSettingsPanelOpen", kEasy,
                    [](UndoScene& s) {
                        Move(s);
                        s.Press(KeyCode::Escape, 0);
                        EXPECT_NE(s.World()->openMenu, nullptr);
                    },
                    false, nullptr},
        RefusalCase{"TheHelpWindowOpen", kEasy,
                    [](UndoScene& s) {
                        Move(s);
                        s.Click(s.Centre("Canvas/gameHelpButton"));
                        EXPECT_TRUE(s.World()->gameHelp && s.World()->gameHelp->IsOpen());
                    },
                    false, nullptr},
        RefusalCase{"TheTechnologyPanelOpen", kEasy,
                    [](UndoScene& s) {
                        Move(s);
                        // Comes after the move, so that an undoable move exists. The panel is
                        // opened without choosing a card, and the key is pressed while it is still
                        // up.
                        s.CultureAtNeed();
                        s.Click(s.Centre("Canvas/ButtomUI/Culture"));
                        EXPECT_TRUE(s.World()->newTech->IsShown());
                    },
                    false, nullptr},
        RefusalCase{"TheEraPageUp", kEasy,
                    [](UndoScene& s) {
                        Move(s);
                        s.Calendar().lastTurn = s.Calendar().ageturns[0];
                        s.Drag(1, 2, 2, 2);
                        // Steps frame by frame because Rest would click the page away as soon as
                        // its hint was ready.
                        for (int i = 0; i < 400 && !s.Calendar().agePage->Shown(); ++i) s.Frames(1);
                        EXPECT_TRUE(s.Calendar().agePage->Shown());
                    },
                    false, nullptr},
        RefusalCase{"AfterGameOver", kEasy,
                    [](UndoScene& s) {
                        s.World()->food = 0;
                        Move(s);
                        // Rest can return before the loss is declared, so further frames are
                        // played until `dead` is set, 200 at most.
                        for (int i = 0; i < 200 && !s.World()->dead; ++i) s.Frames(1);
                        EXPECT_TRUE(s.World()->dead);
                    },
                    false, nullptr}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// How many moves, the settings panel, the controller, and a game's start

TEST_F(UndoScene, OnEasyThePreferenceTakesBackEveryMoveOneByOne) {
    Prefs().SetInt(UndoControl::kPreference, 1);
    Start(kEasy);
    // states[i] is the game after i moves, with the start at index 0, so three moves give four
    // states.
    std::vector<std::string> states{Saved()};
    // Each row is a drag from one cell to another; the second starts where the first put its
    // block.
    const int moves[][4] = {{0, 2, 1, 2}, {1, 2, 2, 2}, {4, 3, 4, 2}};
    for (const auto& m : moves) {
        Drag(m[0], m[1], m[2], m[3]);
        Rest();
        states.push_back(Saved());
    }
    EXPECT_EQ(History().Limit(), 0u) << "no limit";
    // The first undo, with i = 2, must give the game after two moves, and the third, with i = 0,
    // the start.
    for (int i = 2; i >= 0; --i) {
        Undo();
        EXPECT_EQ(Saved(), states[i]) << "undo " << 3 - i;
    }
    // One undo too many must leave the game at the start with the redo list whole, or the loop
    // below would not meet states[1] first.
    Undo();
    EXPECT_EQ(Notice(), "Nothing to undo");
    for (int i = 1; i <= 3; ++i) {
        Redo();
        EXPECT_EQ(Saved(), states[i]) << "redo " << i;
    }
}

TEST_F(UndoScene, ThePanelsButtonsAreGreyedUntilTheyCanActAndTheUndoButtonTakesTheMoveBack) {
    Start(kEasy);
    Press(KeyCode::Escape, 0);
    // This reference is good for the present scene; after the undo below the panel is reached
    // through the new world.
    game::Esc& esc = *world->esc;
    ASSERT_TRUE(esc.Shown());
    EXPECT_TRUE(esc.undoButton->ActiveInHierarchy());
    EXPECT_FALSE(esc.undoButton->button->interactable) << "nothing to undo";
    EXPECT_FALSE(esc.redoButton->button->interactable);
    EXPECT_EQ(esc.undoButton->Find("Text")->text->text, "Undo last move");
    // Closes the panel again, so that the drag goes to the board.
    Press(KeyCode::Escape, 0);

    const std::string before = Saved();
    Drag(0, 2, 1, 2);
    Rest();
    const std::string after = Saved();
    Press(KeyCode::Escape, 0);
    EXPECT_TRUE(world->esc->undoButton->button->interactable);
    EXPECT_FALSE(world->esc->redoButton->button->interactable);
    Click(world->esc->undoButton->WorldRect().Center());
    Frames(1);  // the scene that stands again starts
    // The click did not go through Press, so the new World has to be looked up here.
    world = static_cast<game::World*>(fx->engine.Find("World"));
    EXPECT_EQ(Saved(), before);
    EXPECT_FALSE(world->esc->Shown()) << "the panel closes on its way back to the board";
    EXPECT_EQ(world->openMenu, nullptr);
    EXPECT_EQ(Notice(), "Move undone");

    Press(KeyCode::Escape, 0);
    EXPECT_FALSE(world->esc->undoButton->button->interactable);
    EXPECT_TRUE(world->esc->redoButton->button->interactable);
    Click(world->esc->redoButton->WorldRect().Center());
    Frames(1);
    world = static_cast<game::World*>(fx->engine.Find("World"));
    EXPECT_EQ(Saved(), after);
}

TEST_F(UndoScene, ThePanelsSwitchStoresTheEasyPreferenceWhichAFileWithoutItReadsAsOneMove) {
    EXPECT_FALSE(UndoControl::UnlimitedStored(Prefs())) << "preferences written before the switch existed";
    Start(kEasy);
    EXPECT_EQ(History().Limit(), 1u);
    Press(KeyCode::Escape, 0);
    engine::Node* label = world->esc->unlimitedUndo;
    EXPECT_EQ(label->text->text, "Easy undo: 1 move");
    // The click goes to the label's parent, and the label is read again afterwards because the
    // scene has not changed.
    Click(label->Parent()->WorldRect().Center());
    // The fallback is 0, so a 1 can only come from a stored value.
    EXPECT_EQ(Prefs().GetInt(UndoControl::kPreference, 0), 1);
    EXPECT_EQ(label->text->text, "Easy undo: unlimited");
    Press(KeyCode::Escape, 0);
    Drag(0, 2, 1, 2);
    Rest();
    EXPECT_EQ(History().Limit(), 0u) << "the next move is kept under the new limit";
}

TEST_F(UndoScene, TheControllersBackButtonUndoes) {
    Start(kNormal);
    const std::string before = Saved();
    Drag(0, 2, 1, 2);
    Rest();
    fx->Button(engine::ControllerButton::Back);
    // The controller button bypasses Press, so the World is looked up by hand.
    world = static_cast<game::World*>(fx->engine.Find("World"));
    EXPECT_EQ(Saved(), before);
}

TEST_F(UndoScene, ANewGameAndALoadedGameStartWithNothingToTakeBack) {
    Start(kEasy);
    Drag(0, 2, 1, 2);
    Rest();
    ASSERT_TRUE(History().CanUndo());
    Start(kEasy);
    EXPECT_FALSE(History().CanUndo()) << "a new game";

    Drag(0, 2, 1, 2);
    Rest();
    // Leaves a move on the redo side, so that loading has a redo list to clear.
    Undo();
    ASSERT_TRUE(History().CanRedo());
    ASSERT_TRUE(world->saveGame->SaveTransaction(0));
    // Names slot 0, written just above, as the one for Load to open.
    Menu().loading = 0;
    Load();
    EXPECT_FALSE(History().CanUndo()) << "a loaded game";
    EXPECT_FALSE(History().CanRedo());
    EXPECT_EQ(world->undoControl->DumpState()["canRedo"], false);
}

// ---------------------------------------------------------------------------
// The board goes on as the player left it: the music and the keyboard's cursor

class UndoWithMusic : public UndoScene {
protected:
    void SetUp() override {
        UndoScene::SetUp();
        auto output = std::make_unique<engine::SilentAudioOutput>();
        // The engine takes ownership on the next line; this plain pointer stays for looking at the
        // output and must not be deleted.
        out = output.get();
        fx->engine.UseAudioOutput(std::move(output));
    }
    // The voice playing an era's music, or -1.
    int MusicVoice() const {
        // rfind from position 0 is a test for the prefix: "musicEra0" matches, while a voice with
        // an empty clip name does not.
        for (int v = 0; v < 64; ++v)
            if (out->PlayingClip(v).rfind("musicEra", 0) == 0) return v;
        return -1;
    }
    std::string Music() const { return MusicVoice() < 0 ? std::string() : out->PlayingClip(MusicVoice()); }
    // The -1 lies below any playing position, so music that has stopped fails the check that it
    // did not go back.
    float MusicAt() const { return MusicVoice() < 0 ? -1 : out->Position(MusicVoice()); }
    // A move by the keys: the cursor from its cell to the one beside it, the block there taken along.
    void KeyMove(KeyCode toward) {
        fx->Key(KeyCode::Return);
        fx->Key(toward);
        fx->Key(KeyCode::Return);
    }
    game::BoardCursor& Cursor() { return *world->boardCursor; }

    engine::SilentAudioOutput* out = nullptr;
};

TEST_F(UndoWithMusic, TheErasMusicGoesOnWhereItIsAndTheCursorComesBackWhereItWas) {
    Start();
    // The cursor from the middle of the 5 x 5 board to the culture block at (0, 2).
    fx->Key(KeyCode::Left);
    fx->Key(KeyCode::Left);
    fx->Key(KeyCode::Left);
    // KeyMove acts on whichever cell the cursor is on, so the starting place is settled before it.
    ASSERT_TRUE(Cursor().Shown());
    ASSERT_EQ(Cursor().X(), 0);
    KeyMove(KeyCode::Right);
    Rest();
    ASSERT_EQ(Cell(1, 2).kind, BlockKind::Culture) << "the keys made the move";
    // Lets the position pass 1, so that a restart near 0 would show clearly as a step back.
    Frames(50);
    ASSERT_EQ(Music(), "musicEra0");
    const float before = MusicAt();
    ASSERT_GT(before, 1.0f) << "the music has played a while";

    // Undo comes first because the redo needs it; afterwards the move is undoable again for the
    // last part of the test.
    for (bool redo : {false, true}) {
        SCOPED_TRACE(redo ? "redo" : "undo");
        const float was = MusicAt();
        redo ? Redo() : Undo();
        // Shows that the key really acted; if it had been ignored, music and cursor would pass
        // simply by not changing.
        ASSERT_EQ(world->undoControl->DumpState()["notice"]["text"], redo ? "Move redone" : "Move undone");
        EXPECT_EQ(Music(), "musicEra0");
        EXPECT_EQ(out->StartCount("musicEra0"), 1) << "the music started again";
        EXPECT_GE(MusicAt(), was) << "the music went back";
        // The upper bound catches a jump ahead, as the check before catches a return.
        EXPECT_LT(MusicAt(), was + 0.5f);
        EXPECT_EQ(Calendar().DumpState()["musicPlaying"], true);
        EXPECT_TRUE(Cursor().Shown()) << "the cursor hid";
        // Column 1 both times: undo returns the block to (0, 2), but the cursor stays at (1, 2),
        // where the player left it.
        EXPECT_EQ(Cursor().X(), 1);
        EXPECT_EQ(Cursor().Y(), 2);
        Frames(5);
    }

    // Moved by the mouse, the cursor hides; a move taken back then leaves it hidden.
    MoveTo(At(3, 3));
    Frames(1);
    ASSERT_FALSE(Cursor().Shown());
    Undo();
    EXPECT_FALSE(Cursor().Shown());
}

TEST_F(UndoWithMusic, AMoveTakenBackAcrossAnEraChangeBringsBackTheEarlierErasMusic) {
    Start();
    Calendar().lastTurn = Calendar().ageturns[0];
    Drag(0, 2, 1, 2);
    Rest();
    ASSERT_EQ(world->EraIndex(), 1);
    ASSERT_EQ(Music(), "musicEra1");
    Undo();
    EXPECT_EQ(world->EraIndex(), 0);
    EXPECT_EQ(Music(), "musicEra0");
    // One start came with the new game and the second with the undo, as era 1's music had taken
    // over in between.
    EXPECT_EQ(out->StartCount("musicEra0"), 2) << "its era's music begins again";
    EXPECT_LT(MusicAt(), 0.5f);
}

TEST_F(UndoWithMusic, MusicCarriedIntoASceneWithoutACalendarStops) {
    Start();
    ASSERT_EQ(Music(), "musicEra0");
    // The calendar gives its music up to the engine, as it would for a restored battle, but the
    // next scene has no calendar to take it.
    game::CarriedMusic::Carry(fx->engine, Calendar().HandOverMusic());
    ASSERT_EQ(Music(), "musicEra0") << "handed over, it plays on";
    fx->engine.LoadSceneNow("Menu");
    fx->Frame(2);
    EXPECT_EQ(Music(), "") << "the music outlived the battle";
    // Nothing may be left waiting either, or a later battle could pick up old music.
    EXPECT_EQ(game::CarriedMusic::Take(fx->engine), nullptr);
}

TEST_F(UndoScene, TheFoodWeightMovesOnceForATechnologyCountThoughTheMoveAfterLookingIsTakenBack) {
    Start(kNormal);
    // Puts the technology count right where the food weight goes up, without playing that far.
    world->datas->nowTech = game::TechRules::kFoodWeightUpAt;
    const int food = game::ToNumber(BlockKind::Food);
    const int before = world->datas->gailv.at(food);
    game::NewTech& tech = *world->newTech;
    tech.ShowTech();
    for (int i = 0; i < 300 && !tech.canClick; ++i) Frames(1);
    // Closed without a choice, so the count stays the same and only the look at the panel has
    // raised the weight.
    tech.Close();
    for (int i = 0; i < 300 && tech.IsShown(); ++i) Frames(1);
    ASSERT_EQ(world->datas->gailv.at(food), before + game::TechRules::kFoodWeightStep);
    Drag(0, 2, 1, 2);
    Rest();
    Undo();
    // The undo brought a new scene, so the panel is fetched again; `tech` belonged to the one
    // before.
    game::NewTech& again = *world->newTech;
    again.ShowTech();
    for (int i = 0; i < 300 && !again.canClick; ++i) Frames(1);
    // One step above the start, not two: the restored game must remember that this count has
    // already been paid for.
    EXPECT_EQ(world->datas->gailv.at(food), before + game::TechRules::kFoodWeightStep)
        << "the weight moved again in the restored game";
}

}  // namespace
