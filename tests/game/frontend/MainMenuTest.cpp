/*
 * Points at and clicks the main menu's items with simulated input, then checks the panels, sounds,
 * labels, game mode and quitting that follow. OpenMenu begins each scenario by storing
 * preferences, starting the game and loading the menu, and tables call it once per row so that no
 * panel or sound carries over. Outcomes are read from nodes found by path, from the fields of the
 * menu and the World, and from the menu's DumpState.
 */
#include "game/frontend/MainMenu.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/resources/Resources.h"
#include "engine/scene/Engine.h"
#include "game/GameConfig.h"
#include "game/board/World.h"
#include "game/data/BattleStartValues.h"
#include "game/effects/Sound.h"
#include "game/saves/SaveGame.h"
#include "game/frontend/Esc.h"
#include "tests/game/settings/FrontEndFixture.h"

namespace {

using frontend_test::FrontEnd;
using game::MainMenu;

class MainMenuTest : public FrontEnd {
protected:
    // The preferences go in before StartGame, so the game comes up with them. By default the menu
    // is English with Hero Mode still locked.
    void OpenMenu(bool english = true, bool canHard = false) {
        Prefs().SetInt("firstOpen", 1);
        Prefs().SetInt("english", english ? 1 : 0);
        Prefs().SetInt("canHard", canHard ? 1 : 0);
        StartGame();
        Load("Menu");
    }
    // The trailing underscore keeps this apart from the fixture's Menu(), which gives the record
    // holding hard, difficulty and loading.
    MainMenu& Menu_() { return *static_cast<MainMenu*>(fx->engine.Find("MainMenu")); }
    game::World& World() { return *static_cast<game::World*>(fx->engine.Find("World")); }
    game::Sound& Sound() { return *World().sound; }
    // A path that finds no node counts as not shown, so a check that something is hidden also
    // holds for an absent node.
    bool Shown(const std::string& path) {
        engine::Node* n = fx->engine.Find(path);
        return n && n->ActiveInHierarchy();
    }
    // Each comparison adds 0 or 1, so the sum is how often the clip stands in the history.
    size_t Played(const game::Clip& clip) {
        size_t count = 0;
        for (const auto& c : Sound().History()) count += c == clip;
        return count;
    }
};

TEST_F(MainMenuTest, EachMainItemByPointerDoesItsAction) {
    // ExitGame is left out because it quits instead of showing a panel; it has a test of its own.
    struct Case {
        const char* item;
        const char* shows;  // the panel the click shows
    } cases[] = {{"StartGame", "Canvas/EazySelect"}, {"LoadGame", "SaveGame/Screen"}, {"HeroMode", "Canvas/HardSelect"},
                 {"Setting", "EscCanvas/Esc"},       {"Credit", "Canvas/CreditPanel"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Hero Mode must be unlocked for its row to open a panel. The fresh start also empties the
        // sound history, which is why exactly one openMenu sound is expected in every row.
        OpenMenu(true, true);
        Click(std::string("Canvas/Items/") + c.item);
        EXPECT_TRUE(Shown(c.shows));
        EXPECT_EQ(Played(Sound().openMenu), 1u);
        // Pointing at the item sounds (a slot the release lands on may sound too).
        EXPECT_GE(Played(Sound().selection), 1u);
        EXPECT_FALSE(fx->engine.QuitRequested());
    }
    // The credits carry their two-line text.
    EXPECT_EQ(Menu_().DumpState()["creditTitle"], "Credit");
    EXPECT_NE(Menu_().DumpState()["maker"].get<std::string>().find('\n'), std::string::npos);
    // Credit is the last row of the table and the menu is not reopened after the loop, so its
    // panel is still up here. Another last row would break these checks.
    Click("Canvas/CreditPanel/Close");
    EXPECT_FALSE(Shown("Canvas/CreditPanel"));
}

TEST_F(MainMenuTest, SettingOpensThePanelThatEscapeCloses) {
    OpenMenu();
    Click("Canvas/Items/Setting");
    // openMenu holds the panel that is open. It must go back to null on closing, so both the panel
    // and this pointer are checked after Escape.
    EXPECT_EQ(World().openMenu, World().esc);
    Key(engine::KeyCode::Escape);
    EXPECT_FALSE(World().esc->Shown());
    EXPECT_EQ(World().openMenu, nullptr);
}

TEST_F(MainMenuTest, ExitQuitsWithThePreferencesOnDisk) {
    OpenMenu();
    Click("Canvas/Items/ExitGame");
    EXPECT_TRUE(fx->engine.QuitRequested());
    // Both checks are needed: no unsaved changes means nothing was left behind, and the existing
    // file means something was written at all.
    EXPECT_FALSE(store->HasUnsavedChanges());
    EXPECT_TRUE(std::filesystem::exists(store->FilePath()));
}

TEST_F(MainMenuTest, EachDifficultyStartsItsGame) {
    // A normal game starts with the scene's food, Hero Mode with its own.
    const game::BattleStartValues start = game::BattleStartValues::Load(engine::Resources(game::GameConfig()));
    // The expected amounts come from the game's own data, so a change of balance there does not
    // break this test.
    const int sceneFood = start.food;
    const int heroFood = start.heroMode.food;
    // With equal amounts the food check at the end could not show which start had been used, so
    // the test stops here.
    ASSERT_NE(sceneFood, heroFood) << "the two starts can be told apart";
    struct Case {
        const char* panelItem;
        const char* path;
        int hard, difficulty, food;
    } cases[] = {{"StartGame", "Canvas/EazySelect/Easy", 0, 1, sceneFood},
                 {"StartGame", "Canvas/EazySelect/Normal", 0, 2, sceneFood},
                 {"HeroMode", "Canvas/HardSelect/Hard", 1, 3, heroFood},
                 {"HeroMode", "Canvas/HardSelect/Hell", 1, 4, heroFood}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        OpenMenu(true, true);
        Click(std::string("Canvas/Items/") + c.panelItem);
        Click(c.path);
        // The mode is set before the battle scene loads.
        EXPECT_EQ(Menu().hard, c.hard);
        EXPECT_EQ(Menu().difficulty, c.difficulty);
        // The record is read before these two frames and the scene after them, so the row covers
        // both the choice and the change of scene it leads to.
        fx->Frame(2);
        EXPECT_EQ(fx->engine.ActiveSceneName(), "SampleScene");
        EXPECT_EQ(Menu().loading, game::MenuData::kNewGame);
        // Looked up only now, because the World wanted here is the battle scene's; inMenu being
        // false tells it from the menu's.
        auto* w = static_cast<game::World*>(fx->engine.Find("World"));
        ASSERT_NE(w, nullptr);
        EXPECT_FALSE(w->inMenu);
        EXPECT_EQ(w->food, c.food);
    }
}

TEST_F(MainMenuTest, LockedHeroModeCannotBeChosen) {
    OpenMenu(true, false);
    EXPECT_EQ(Menu_().heroMode->text->color, MainMenu::kHeroLocked);
    // Opens the other difficulty panel first, so that the later press on the locked item has
    // something to close.
    Click("Canvas/Items/StartGame");
    ASSERT_TRUE(Shown("Canvas/EazySelect"));
    // Counted after the click above, which sounds itself. From here on neither pointing at the
    // locked item nor pressing it may add a sound.
    size_t sounds = Sound().History().size();
    Point("Canvas/Items/HeroMode");
    EXPECT_EQ(Menu_().selection, MainMenu::kNone);
    EXPECT_EQ(Sound().History().size(), sounds);
    // A press there only closes the difficulty panels.
    Click("Canvas/Items/HeroMode");
    EXPECT_FALSE(Shown("Canvas/EazySelect"));
    EXPECT_FALSE(Shown("Canvas/HardSelect"));
    EXPECT_EQ(Sound().History().size(), sounds);
}

// Locked Hero Mode says how it unlocks, in the player's language, and shows
// its padlock; once unlocked neither is there.
TEST_F(MainMenuTest, LockedHeroModeSaysHowItUnlocks) {
    // The four rows pair both languages with both states. The hint follows the language only while
    // locked; unlocked, it is empty in either.
    struct Case {
        bool english, canHard;
        const char* hint;
    } cases[] = {{true, false, "Win a game to unlock"},
                 {false, false, "通关一局后解锁"},
                 {true, true, ""},
                 {false, true, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.english ? "English" : "Chinese") + (c.canHard ? ", unlocked" : ", locked"));
        OpenMenu(c.english, c.canHard);
        EXPECT_EQ(Menu_().DumpState()["heroModeHint"], c.hint);
        EXPECT_EQ(Shown("Canvas/Items/HeroMode/Unlock"), !c.canHard);
        EXPECT_EQ(Shown("Canvas/Items/HeroMode/Lock"), !c.canHard);
        // The name and the hint both stay inside the plaque.
        const engine::Rect plaque = fx->engine.Find("Canvas/Items/HeroMode")->WorldRect();
        for (const char* part : {"Canvas/Items/HeroMode/Label", "Canvas/Items/HeroMode/Unlock"}) {
            SCOPED_TRACE(part);
            // Unlock is hidden in the unlocked rows but still found, so its place is checked there
            // too. Only the top and bottom edges are compared, and touching the plaque's edge is
            // allowed.
            const engine::Rect r = fx->engine.Find(part)->WorldRect();
            EXPECT_GE(r.y, plaque.y);
            EXPECT_LE(r.yMax(), plaque.yMax());
        }
    }
}

TEST_F(MainMenuTest, HeroModeOpensOnceAGameHasBeenWon) {
    OpenMenu(true, true);
    EXPECT_EQ(Menu_().heroMode->text->color, MainMenu::kHeroUnlocked);
    Point("Canvas/Items/HeroMode");
    EXPECT_EQ(Menu_().selection, MainMenu::kHeroMode);
    EXPECT_FLOAT_EQ(Menu_().images[MainMenu::kHeroMode]->localScale.x, MainMenu::kHighlightScale);
    EXPECT_EQ(Played(Sound().selection), 1u);
    // Moving the pointer to another item must bring the one it left back to scale 1, or two items
    // would look chosen.
    Point("Canvas/Items/Setting");
    EXPECT_FLOAT_EQ(Menu_().images[MainMenu::kHeroMode]->localScale.x, 1);
}

TEST_F(MainMenuTest, OneDifficultyPanelHidesTheOtherAndTheBackdropHidesBoth) {
    OpenMenu(true, true);
    Click("Canvas/Items/StartGame");
    // StartGame's panel is still open at this click, so it tests one panel replacing the other
    // with no closing in between.
    Click("Canvas/Items/HeroMode");
    EXPECT_TRUE(Shown("Canvas/HardSelect"));
    EXPECT_FALSE(Shown("Canvas/EazySelect"));
    Click("Canvas/Items/StartGame");
    EXPECT_TRUE(Shown("Canvas/EazySelect"));
    EXPECT_FALSE(Shown("Canvas/HardSelect"));
    // Any other item closes both too.
    Click("Canvas/Items/Credit");
    EXPECT_FALSE(Shown("Canvas/EazySelect"));
    Click("Canvas/CreditPanel/Close");
    // Credit closed both panels, so one is opened again to give the press beside the items
    // something to hide.
    Click("Canvas/Items/HeroMode");
    ASSERT_TRUE(Shown("Canvas/HardSelect"));
    // A press beside the items.
    fx->Inject(engine::InputEventType::MouseMove, {5, 5});
    // Press and release go in separate frames, so each is handled on its own, as a real click
    // would be.
    fx->Inject(engine::InputEventType::MouseDown, {5, 5});
    fx->Frame();
    fx->Inject(engine::InputEventType::MouseUp, {5, 5});
    fx->Frame();
    EXPECT_FALSE(Shown("Canvas/HardSelect"));
    EXPECT_FALSE(Shown("Canvas/EazySelect"));
}

TEST_F(MainMenuTest, TheItemsUnderTheCreditsNeitherLightUpNorTakeAPress) {
    OpenMenu(true, true);
    Click("Canvas/Items/Credit");
    ASSERT_TRUE(Shown("Canvas/CreditPanel"));
    for (const char* item : {"StartGame", "LoadGame", "HeroMode", "Setting", "Credit", "ExitGame"}) {
        SCOPED_TRACE(item);
        const std::string path = std::string("Canvas/Items/") + item;
        // Taken before the pointing, so the one comparison after the click covers both actions.
        size_t sounds = Sound().History().size();
        Point(path);
        EXPECT_EQ(Menu_().selection, MainMenu::kNone);
        EXPECT_TRUE(Menu_().DumpState()["scaled"].empty()) << "no item is drawn larger";
        Click(path);
        EXPECT_EQ(Sound().History().size(), sounds) << "neither the pointing nor the press sounds";
        EXPECT_TRUE(Shown("Canvas/CreditPanel"));
        EXPECT_FALSE(Shown("Canvas/EazySelect"));
        EXPECT_FALSE(Shown("Canvas/HardSelect"));
        EXPECT_FALSE(Shown("SaveGame/Screen"));
        EXPECT_EQ(World().openMenu, nullptr);
        // Matters for the ExitGame row, since quitting opens no panel that the checks above would
        // notice.
        EXPECT_FALSE(fx->engine.QuitRequested());
    }
    // Nor does the rating picture in the corner.
    Click("Canvas/AgeRating");
    EXPECT_FALSE(Menu_().DumpState()["notice"]["shown"]);
    // Once they are closed, the items answer again.
    Click("Canvas/CreditPanel/Close");
    Point("Canvas/Items/ExitGame");
    EXPECT_EQ(Menu_().selection, MainMenu::kExitGame);
}

TEST_F(MainMenuTest, NumbersWithoutAnItemSelectNothing) {
    OpenMenu(true, true);
    // The numbers go straight to HightLight, without the pointer, so that values no item stands
    // for can be tried. Labels are numbered further than the six items, 14 being Hell in the
    // language test, so a higher number must be refused and not taken for a selection.
    for (int n : {-1, 6, 7, 10, 15, 100}) {
        SCOPED_TRACE(n);
        Menu_().HightLight(n);
        EXPECT_EQ(Menu_().selection, MainMenu::kNone);
    }
    // The menu was only just opened and nothing was pointed at, so any sound here would come from
    // a refused number.
    EXPECT_TRUE(Sound().History().empty());
}

TEST_F(MainMenuTest, LabelsAndTitleFollowTheLanguage) {
    struct Case {
        bool english;
        const char* start;
        const char* hell;
        const char* credit;
        const char* title;
    } cases[] = {{true, "Start Game", "Hell", "Credit", "Pictures/Menu/title_english"},
                 {false, "开始文明", "极难", "制作人员", "Pictures/Menu/title_chinese"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        OpenMenu(c.english);
        nlohmann::json d = Menu_().DumpState();
        EXPECT_EQ(d["labels"]["0"], c.start);
        EXPECT_EQ(d["labels"]["14"], c.hell);
        EXPECT_EQ(d["title"], c.title);
        Click("Canvas/Items/Credit");
        // Dumped again because d is a copy made before the click opened the credits.
        EXPECT_EQ(Menu_().DumpState()["creditTitle"], c.credit);
        EXPECT_EQ(Menu_().DumpState()["music"], "musicMenu");
    }
}

}  // namespace
