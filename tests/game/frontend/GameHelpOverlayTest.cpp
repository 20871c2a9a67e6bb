/*
 * Checks the help overlay that a battle scene receives: its button, its two picture pages with
 * captions, and its place among the open menus. A test usually starts a battle with Battle, opens
 * the window by its button and compares the overlay's dumped state, its nodes or the captured log
 * with what is expected. Log lines are collected from SetUp onwards, so messages written while the
 * scene is being built are counted as well. Tests that need damaged assets put them in place
 * before the battle starts.
 */
#include "game/frontend/GameHelpOverlay.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "game/board/World.h"
#include "game/frontend/Esc.h"
#include "tests/game/settings/FrontEndFixture.h"

namespace {

using frontend_test::FrontEnd;
using game::GameHelpOverlay;

// Prefix of the window's button paths, ending in a slash so that a name can be appended.
constexpr const char* kWindow = "Canvas/GameHelpOverlay/GameHelpWindow/SafeArea/";

class GameHelpOverlayTest : public FrontEnd {
protected:
    // The capture holds a pointer to this fixture, so it has to be taken off again before the
    // fixture goes.
    void SetUp() override {
        FrontEnd::SetUp();
        engine::Log::SetCapture([this](engine::LogLevel, const std::string& line) { log.push_back(line); });
    }
    void TearDown() override {
        // Comes before the base teardown, so nothing logged during that step reaches this fixture.
        engine::Log::SetCapture(nullptr);
        FrontEnd::TearDown();
    }
    // Marks the first-game guide as finished, so that it does not cover the buttons the tests
    // click. The language has to be chosen before the start. Calling it again starts a fresh game,
    // which the language tests use to run both cases in turn.
    void Battle(bool english = true) {
        Prefs().SetInt("firstOpen", 1);
        Prefs().SetInt("english", english ? 1 : 0);
        Prefs().SetInt("finishGuide", 1);
        StartGame();
        Load("SampleScene");
    }
    game::World& World() { return *static_cast<game::World*>(fx->engine.Find("World")); }
    GameHelpOverlay& Help() { return *World().gameHelp; }
    // Walks the whole scene tree and counts nodes by their real type, so a second overlay is found
    // wherever it hangs and whatever it is called. The lambda is held in a std::function because
    // it has to call itself.
    int Overlays() {
        int count = 0;
        std::function<void(engine::Node&)> walk = [&](engine::Node& n) {
            count += dynamic_cast<GameHelpOverlay*>(&n) != nullptr;
            for (const auto& c : n.Children()) walk(*c);
        };
        walk(fx->engine.SceneRoot());
        return count;
    }
    // Counts whole-line matches only; a line with anything added to the message is not counted.
    int Logged(const std::string& line) {
        int n = 0;
        for (const std::string& l : log) n += l == line;
        return n;
    }
    // Grows over the whole test in the order of logging. A test interested in one step alone has
    // to clear it just before that step.
    std::vector<std::string> log;
};

// The sequence loads a battle twice in a row and returns to one from the menu, so an overlay that
// survived a load or was built twice would show as a wrong count. The button must come and go with
// the overlay.
TEST_F(GameHelpOverlayTest, OneOverlayPerBattleLoadAndNoneInTheMenu) {
    Prefs().SetInt("firstOpen", 1);
    Prefs().SetInt("finishGuide", 1);
    StartGame();
    struct Step {
        const char* scene;
        int overlays;
    } steps[] = {{"Menu", 0}, {"SampleScene", 1}, {"SampleScene", 1}, {"Menu", 0}, {"SampleScene", 1}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.scene);
        Load(s.scene);
        EXPECT_EQ(Overlays(), s.overlays);
        EXPECT_EQ(fx->engine.Find("Canvas/gameHelpButton") != nullptr, s.overlays == 1);
    }
    // Registering again (a second start-up step) still builds one.
    GameHelpOverlay::RegisterSceneCallback(fx->engine);
    GameHelpOverlay::RegisterSceneCallback(fx->engine);
    Load("SampleScene");
    EXPECT_EQ(Overlays(), 1);
}

TEST_F(GameHelpOverlayTest, TheHelpButtonStandsLeftOfTheSettingsButtonWithAGap) {
    Battle();
    engine::Node* settingsButton = fx->engine.Find("Canvas/escButton");
    engine::Node* helpButton = fx->engine.Find("Canvas/gameHelpButton");
    // Moved left by half of each width and 12 more, on the settings button's own anchors and pivot.
    EXPECT_EQ(helpButton->anchorMin, settingsButton->anchorMin);
    EXPECT_EQ(helpButton->pivot, settingsButton->pivot);
    // The distance is half of each width plus 12. For a settings button 100 wide that would be 50
    // + 52 + 12 = 114 to the left, with the height unchanged.
    EXPECT_EQ(helpButton->anchoredPosition,
              settingsButton->anchoredPosition - engine::Vec2(settingsButton->sizeDelta.x / 2 + 104 / 2 + 12, 0));
    engine::Rect settings = settingsButton->WorldRect();
    engine::Rect help = helpButton->WorldRect();
    // World rectangles are in scaled units, so gaps and sizes are divided by the canvas scale
    // before they are compared with layout numbers such as 104 and 64.
    float scale = fx->engine.CanvasScale();
    EXPECT_GE((settings.x - (help.x + help.width)) / scale, 12) << "side by side, apart";
    EXPECT_NEAR(help.width / scale, 104, 0.5f);
    EXPECT_NEAR(help.height / scale, 64, 0.5f);
    // y is the lower edge, so y plus height is the top. Comparing tops lets the two buttons differ
    // in height.
    EXPECT_NEAR(help.y + help.height, settings.y + settings.height, 0.5f) << "tops level";
}

TEST_F(GameHelpOverlayTest, TheButtonsReadInTheInterfaceLanguage) {
    struct Case {
        bool english;
        const char *help, *close, *previous, *next;
    } cases[] = {{true, "Help", "Close", "Previous", "Next"}, {false, "提示", "关闭", "上一页", "下一页"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.english ? "English" : "Chinese");
        Battle(c.english);
        EXPECT_EQ(fx->engine.Find("Canvas/gameHelpButton/Label")->text->text, c.help);
        std::string window = kWindow;
        // The window's labels are read without opening it, so they must already be set when the
        // battle is built.
        EXPECT_EQ(fx->engine.Find(window + "CloseButton/Label")->text->text, c.close);
        EXPECT_EQ(fx->engine.Find(window + "PreviousPageButton/Label")->text->text, c.previous);
        EXPECT_EQ(fx->engine.Find(window + "NextPageButton/Label")->text->text, c.next);
    }
}

// The rows run in order on one open window. The repeated presses hit a disabled button at either
// end and must leave the page, the indicator and the picture as they were, with no wrapping round.
TEST_F(GameHelpOverlayTest, PagingShowsTheIndicatorAndDisablesTheButtonsAtTheEnds) {
    Battle();
    EXPECT_FALSE(Help().IsOpen()) << "closed after building";
    Click("Canvas/gameHelpButton");
    ASSERT_TRUE(Help().IsOpen());
    struct Expect {
        const char* press;  // nullptr: as opened
        int page;
        const char* indicator;
        bool previous, next;
    } steps[] = {{nullptr, 0, "1 / 2", false, true},
                 {"NextPageButton", 1, "2 / 2", true, false},
                 {"NextPageButton", 1, "2 / 2", true, false},
                 {"PreviousPageButton", 0, "1 / 2", false, true},
                 {"PreviousPageButton", 0, "1 / 2", false, true}};
    for (const Expect& e : steps) {
        SCOPED_TRACE(e.press ? e.press : "opened");
        // The first row presses nothing and checks the state just after opening.
        if (e.press) Click(std::string(kWindow) + e.press);
        auto state = Help().DumpState();
        EXPECT_EQ(state["currentPage"], e.page);
        EXPECT_EQ(state["indicator"], e.indicator);
        EXPECT_EQ(state["previous"], e.previous);
        EXPECT_EQ(state["next"], e.next);
        // The page number is counted from 0 and indexes the resource list, while the indicator
        // counts from 1: page 1 reads "2 / 2".
        EXPECT_EQ(state["picture"], GameHelpOverlay::PageResources[e.page]);
    }
}

// Runs once for each way of closing. The page is checked after reopening, since that is when a
// leftover page 2 would be seen.
TEST_F(GameHelpOverlayTest, ReopeningAfterClosingOnPageTwoShowsPageOne) {
    Battle();
    for (const char* close : {"CloseButton", "Escape"}) {
        SCOPED_TRACE(close);
        Click("Canvas/gameHelpButton");
        Click(std::string(kWindow) + "NextPageButton");
        ASSERT_EQ(Help().currentPage, 1);
        if (std::string(close) == "Escape")
            Key(engine::KeyCode::Escape);
        else
            Click(std::string(kWindow) + close);
        EXPECT_FALSE(Help().IsOpen());
        EXPECT_EQ(World().openMenu, nullptr);
        EXPECT_FALSE(World().esc->Shown()) << "the Escape that closes help opens nothing";
        Click("Canvas/gameHelpButton");
        EXPECT_EQ(Help().currentPage, 0);
        EXPECT_EQ(Help().DumpState()["indicator"], "1 / 2");
        // Closes the window again so that the next round starts with a click on an uncovered help
        // button.
        Key(engine::KeyCode::Escape);
    }
}

// Opening help takes over the World's open menu and remembers the one it replaced; closing puts
// that one back and forgets it. With nothing open before, the value put back is null.
TEST_F(GameHelpOverlayTest, WhileOpenItIsTheOpenPanelAndGivesBackThePanelBehindIt) {
    Battle();
    Click("Canvas/gameHelpButton");
    EXPECT_EQ(World().openMenu, Help().overlayRoot);
    Key(engine::KeyCode::Escape);
    EXPECT_EQ(World().openMenu, nullptr);

    // With the settings panel registered as the open panel.
    World().OpenEsc();
    ASSERT_EQ(World().openMenu, World().esc);
    // Called directly, so that help opens while the settings panel is still registered, without
    // depending on the button being reachable behind it.
    Help().Open();
    EXPECT_EQ(World().openMenu, Help().overlayRoot);
    EXPECT_EQ(Help().menuBehindHelp, World().esc);
    Help().Close();
    EXPECT_EQ(World().openMenu, World().esc);
    // Clearing the remembered menu keeps a later close from bringing back a panel that is no
    // longer open.
    EXPECT_EQ(Help().menuBehindHelp, nullptr);
}

TEST_F(GameHelpOverlayTest, NothingBehindTheWindowCanBeTouched) {
    Battle();
    fx->Frame(70);
    Click("Canvas/gameHelpButton");
    engine::Vec2 cell = fx->engine.Find("Canvas/BoardArea/Board/Cells/Cell_0_2")->WorldRect().Center();
    // The pointer is held down while the block is checked, because a release would end a drag and
    // hide that one had begun.
    fx->Press(cell);
    EXPECT_EQ(World().movingBlock, nullptr);
    fx->PointerUp(cell);
    // The settings button is tried as well, since it lies outside the board and takes clicks
    // rather than drags.
    Click("Canvas/escButton");
    EXPECT_FALSE(World().esc->Shown());
}

TEST_F(GameHelpOverlayTest, CaptionsAreInTheInterfaceLanguageAndOnlyOnTheirPage) {
    for (bool english : {true, false}) {
        SCOPED_TRACE(english ? "English" : "Chinese");
        Battle(english);
        Click("Canvas/gameHelpButton");
        engine::Node* page = Help().pageImage;
        // Both caption groups exist from the start, and paging only switches which one is active.
        // The same two pointers therefore stay usable after the click.
        engine::Node* one = page->Find("Captions1");
        engine::Node* two = page->Find("Captions2");
        ASSERT_NE(one, nullptr);
        ASSERT_NE(two, nullptr);
        EXPECT_TRUE(one->ActiveSelf());
        EXPECT_FALSE(two->ActiveSelf());
        EXPECT_EQ(one->Child(0)->text->text, english ? "How to play" : "怎样玩");
        Click(std::string(kWindow) + "NextPageButton");
        EXPECT_FALSE(one->ActiveSelf());
        EXPECT_TRUE(two->ActiveSelf());
    }
}

// Adds a folder of replacement assets under the test's own directory. Overlay must be called, and
// the files written, before Battle starts the game that reads them.
class GameHelpOverlayOverlayTest : public GameHelpOverlayTest {
protected:
    // An assets overlay for this test only.
    std::filesystem::path Overlay() {
        std::filesystem::path o = dir / "overlay";
        std::filesystem::create_directories(o / "UI/GameHelp");
        env.Set("EPOCHS_ASSETS_OVERLAY", o.string());
        return o;
    }
};

TEST_F(GameHelpOverlayOverlayTest, AMissingPageShowsNothingAndLogsEachTimeItIsShown) {
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // game starts. The file exists but cannot be read as a picture, and that is treated just like
    // a missing page.
    std::ofstream(Overlay() / "UI/GameHelp/help_page_2.svg") << "not a picture";
    Battle();
    const std::string missing = "[GameHelpOverlay] Help page is missing: Resources/UI/GameHelp/help_page_2";
    Click("Canvas/gameHelpButton");
    // Building the battle and showing page one must not report the bad second page; the message
    // belongs to showing it.
    EXPECT_EQ(Logged(missing), 0);
    Click(std::string(kWindow) + "NextPageButton");
    EXPECT_EQ(Logged(missing), 1);
    EXPECT_EQ(Help().DumpState()["picture"], "");
    // Zero alpha hides the image, so the next valid page has to restore full white, which is
    // checked after going back.
    EXPECT_EQ(Help().pageImage->image->color.a, 0) << "nothing shown, not a blank sheet";
    EXPECT_EQ(Help().DumpState()["indicator"], "2 / 2");
    EXPECT_FALSE(Help().pageImage->Find("Captions2")->ActiveSelf()) << "no captions over nothing";
    Click(std::string(kWindow) + "PreviousPageButton");
    EXPECT_EQ(Help().DumpState()["picture"], GameHelpOverlay::PageOneResource);
    EXPECT_EQ(Help().pageImage->image->color, engine::Color::White());
    Click(std::string(kWindow) + "NextPageButton");
    // The second visit logs again, so the failure is not remembered from the first.
    EXPECT_EQ(Logged(missing), 2);
    Click(std::string(kWindow) + "CloseButton");
    EXPECT_FALSE(Help().IsOpen());
}

TEST_F(GameHelpOverlayOverlayTest, DamagedCaptionsLogOnceAndThePagesStillShow) {
    // This is valid JSON with the wrong shape: a number where the pages should be. Parsing alone
    // would succeed, so the contents have to be checked as well.
    std::ofstream(Overlay() / "UI/GameHelp/help_captions.json") << "{\"pages\": 3}";
    Battle();
    int errors = 0;
    // rfind with position 0 can match only at the start of the line, so this is a prefix test that
    // ignores the details after the fixed words.
    for (const std::string& l : log) errors += l.rfind("[GameHelpOverlay] Help captions not read", 0) == 0;
    EXPECT_EQ(errors, 1);
    Click("Canvas/gameHelpButton");
    EXPECT_EQ(Help().DumpState()["picture"], GameHelpOverlay::PageOneResource);
    // With unreadable captions the group is not built at all, unlike a missing picture, where the
    // group exists but is inactive.
    EXPECT_EQ(Help().pageImage->Find("Captions1"), nullptr);
}

TEST_F(GameHelpOverlayTest, WithoutASettingsButtonTheHelpButtonTakesTheTopRightCorner) {
    Battle();
    // The scene as it would stand without its settings button.
    engine::Node* settings = fx->engine.Find("Canvas/escButton");
    settings->SetActive(false);
    Help().Destroy();
    fx->engine.Find("Canvas/gameHelpButton")->Destroy();
    // A frame passes after the Destroy calls so that the old overlay and button are out of the
    // tree; otherwise the lookup below could find the old button.
    fx->Frame();
    GameHelpOverlay::AddToBattleScene(fx->engine, "SampleScene");
    engine::Node* button = fx->engine.Find("Canvas/gameHelpButton");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->anchorMin, engine::Vec2(1, 1));
    EXPECT_EQ(button->pivot, engine::Vec2(1, 1));
    // Anchor and pivot are both the top right corner, so the button's right edge is 110 in from
    // the right and its top 28 down.
    EXPECT_EQ(button->anchoredPosition, engine::Vec2(-110, -28));
}

TEST_F(GameHelpOverlayTest, WithoutADrawingSurfaceThereIsNoOverlayAndOneError) {
    Battle();
    engine::Node& root = fx->engine.SceneRoot();
    // Take the surfaces off: nothing can draw the overlay.
    Help().Destroy();
    fx->Frame();
    // Removes the canvas from every node below the root, however deep, because a single one left
    // over could still serve as the drawing surface.
    std::function<void(engine::Node&)> strip = [&](engine::Node& n) {
        n.canvas.reset();
        for (const auto& c : n.Children()) strip(*c);
    };
    for (const auto& c : root.Children()) strip(*c);
    fx->engine.Find("Canvas/escButton")->SetActive(false);
    // Drops the lines from building the battle and from the steps above, so that the count below
    // covers the one call that follows.
    log.clear();
    GameHelpOverlay::AddToBattleScene(fx->engine, "SampleScene");
    EXPECT_EQ(Overlays(), 0);
    // Stops the test unless there is exactly one line, which also keeps the access to the first
    // entry valid.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].rfind("[GameHelpOverlay] ", 0), 0u);
}

}  // namespace
