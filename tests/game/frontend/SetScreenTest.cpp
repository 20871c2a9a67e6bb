/*
 * Starts the game on simulated displays of different sizes and checks that the window, the Menu()
 * record and the stored preferences agree. Preferences are set before StartGame, the window can be
 * read right after it, and the record is read once a scene is loaded. In both the record and the
 * preferences, window is 1 for a plain window and 0 for full screen. The rules for valid and
 * fitting sizes are plain static functions, tested from tables without a running game.
 */
#include "game/frontend/SetScreen.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Engine.h"
#include "game/board/World.h"
#include "game/frontend/Esc.h"
#include "support/CaseName.h"
#include "tests/game/settings/FrontEndFixture.h"

namespace {

using frontend_test::FrontEnd;
using game::GamePrefs;
using game::Resolution;
using game::SetScreen;

class SetScreenTest : public FrontEnd {
protected:
    SetScreen& Controller() {
        auto* screen = static_cast<SetScreen*>(fx->engine.Find("SetScreen"));
        // A function that returns a value cannot use ASSERT_NE, which returns without one, so the
        // failure is only recorded here.
        EXPECT_NE(screen, nullptr);
        return *screen;
    }
    engine::Vec2 Window() const { return fx->platform.WindowSize(); }
};

// One start of the game: the display it meets, what an earlier run stored, and the window it must
// end up with.
struct StartCase {
    const char* name;
    int displayW, displayH;
    int storedW, storedH;  // 0: never stored
    int storedWindow;      // -1: never stored
    int wantW, wantH;
    bool wantFullscreen;
};
// GoogleTest finds this overload by the argument's type and prints the name in place of the raw
// bytes of the struct.
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class SetScreenStartTest : public SetScreenTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(SetScreenStartTest, WindowAndRecordTakeTheStoredOrTheCappedSize) {
    const StartCase& c = GetParam();
    // A width of 0 skips both sides, so a row stores a whole size or none. The key "hight" has to
    // keep this spelling, as it is the one the game reads.
    if (c.storedW) {
        Prefs().SetInt("wide", c.storedW);
        Prefs().SetInt("hight", c.storedH);
    }
    // Here 0 is a real value, full screen, so "never stored" has to be -1, unlike for the sizes.
    if (c.storedWindow >= 0) Prefs().SetInt("window", c.storedWindow);
    StartGame(c.displayW, c.displayH);
    // Checked before any scene is loaded: the start itself sizes the window, and the record is
    // compared only after Load.
    EXPECT_EQ(Window(), engine::Vec2(c.wantW, c.wantH));
    EXPECT_EQ(fx->platform.IsFullscreenWindow(), c.wantFullscreen);
    Load("Menu");
    EXPECT_EQ(Menu().wide, c.wantW);
    EXPECT_EQ(Menu().high, c.wantH);
    EXPECT_EQ(Menu().window, c.wantFullscreen ? 0 : 1);
}

// Without a usable stored size the display's size is taken, with the width capped at 1920 and the
// height at 1080 separately: 1600 x 1200 becomes 1600 x 1080. A stored size outside the accepted
// range counts as not stored, so 300 x 200 on a 2560 x 1440 display gives 1920 x 1080. An accepted
// stored size is kept even when larger than the display.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetScreenStartTest,
    ::testing::Values(StartCase{"FirstStartOnA2560DisplayIsCapped", 2560, 1440, 0, 0, -1, 1920, 1080, false},
                      StartCase{"FirstStartOnA1366DisplayTakesIt", 1366, 768, 0, 0, -1, 1366, 768, false},
                      StartCase{"CapsEachSideByItself", 1600, 1200, 0, 0, -1, 1600, 1080, false},
                      StartCase{"StoredSizeIsUsed", 2560, 1440, 1280, 720, 1, 1280, 720, false},
                      StartCase{"TooSmallIsNotStored", 2560, 1440, 300, 200, -1, 1920, 1080, false},
                      StartCase{"WidthOneAboveTheRangeIsNotStored", 1366, 768, 16385, 1000, -1, 1366, 768, false},
                      StartCase{"LargestAcceptedSizeIsKept", 1366, 768, 16384, 16384, -1, 16384, 16384, false},
                      StartCase{"SmallestAcceptedSizeIsKept", 1366, 768, 320, 240, -1, 320, 240, false},
                      StartCase{"StoredFullScreen", 1920, 1080, 0, 0, 0, 1920, 1080, true},
                      // Only 1 is a plain window; the record must not call another value windowed.
                      StartCase{"AnyOtherModeIsFullScreen", 1920, 1080, 0, 0, 2, 1920, 1080, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SetScreenTest, ChangeResolutionOutOfRangeTakesTheWholeDisplay) {
    StartGame(2560, 1440);
    Load("Menu");
    // 100 x 100 is below the smallest accepted size. The fallback here is the whole display, 2560
    // x 1440, and not the 1920 x 1080 a first start would be capped to.
    Menu().wide = 100;
    Menu().high = 100;
    // Takes its input from the record and writes the size it really applied back into it, so both
    // are compared.
    Controller().ChangeResolution();
    EXPECT_EQ(Window(), engine::Vec2(2560, 1440));
    EXPECT_EQ(Menu().wide, 2560);
    EXPECT_EQ(Menu().high, 1440);

    Menu().wide = 1280;
    Menu().high = 720;
    // 0 asks for full screen. The size in the record is still applied as it stands, since 1280 x
    // 720 is in range.
    Menu().window = 0;
    Controller().ChangeResolution();
    EXPECT_EQ(Window(), engine::Vec2(1280, 720));
    EXPECT_TRUE(fx->platform.IsFullscreenWindow());
    // Nothing is stored by applying: the settings panel stores when it is left.
    EXPECT_FALSE(store->HasKey("ZAPH.Demo.v1.wide"));
}

TEST_F(SetScreenTest, NativeEntryIsTheUncappedDisplay) {
    StartGame(2560, 1440);
    Load("Menu");
    // Puts the display's own size into the record; the first start had capped it to 1920 x 1080,
    // so a leftover value would show.
    Controller().RetSetResolution();
    EXPECT_EQ(Menu().wide, 2560);
    EXPECT_EQ(Menu().high, 1440);
}

TEST_F(SetScreenTest, TouchDeviceFollowsTheScreenEveryFrameAndNeverTouchesTheWindow) {
    env.Set("EPOCHS_PLATFORM", "touch");
    // A stored plain window must have no effect here: the record below still says 0.
    Prefs().SetInt("window", 1);
    // The last two arguments make the screen 480 x 270, different from the display's 2560 x 1440,
    // so the checks can tell which of the two is followed.
    StartGame(2560, 1440, 480, 270);
    EXPECT_EQ(Window(), engine::Vec2(480, 270));
    Load("Menu");
    EXPECT_EQ(Menu().wide, 480);
    EXPECT_EQ(Menu().high, 270);
    EXPECT_EQ(Menu().window, 0);
    // A rotation: the record follows within a frame.
    fx->platform.Resize(270, 480);
    fx->Frame();
    EXPECT_EQ(Menu().wide, 270);
    EXPECT_EQ(Menu().high, 480);
    Key(engine::KeyCode::F11);
    EXPECT_FALSE(fx->platform.IsFullscreenWindow());
    EXPECT_EQ(Menu().window, 0);
}

TEST_F(SetScreenTest, DisplayModeKeysSwitchAndStoreTheModeAtOnce) {
    StartGame(1366, 768);
    Load("Menu");
    // The first start is a plain window, and each press toggles from where the one before left it.
    // The last press must end in full screen, because the checks after the loop rely on that mode
    // being stored.
    struct Press {
        engine::KeyCode key;
        int modifiers;
        bool wantFullscreen;
    } presses[] = {{engine::KeyCode::F11, 0, true},
                   {engine::KeyCode::F11, 0, false},
                   {engine::KeyCode::Return, engine::kModAlt, true}};
    for (const Press& p : presses) {
        SCOPED_TRACE(engine::KeyName(p.key));
        Key(p.key, p.modifiers);
        EXPECT_EQ(fx->platform.IsFullscreenWindow(), p.wantFullscreen);
        EXPECT_EQ(Menu().window, p.wantFullscreen ? 0 : 1);
        // The default of 1 differs from the 0 of full screen, so a mode that was switched but not
        // stored is noticed.
        EXPECT_EQ(Prefs().GetInt("window", 1), p.wantFullscreen ? 0 : 1);
    }
    // A new scene reads the stored mode: the record still says full screen.
    Load("SampleScene");
    EXPECT_EQ(Menu().window, 0);
    // And so does the next start.
    StartGame(1366, 768);
    EXPECT_TRUE(fx->platform.IsFullscreenWindow());
}

TEST_F(SetScreenTest, FirstStartLanguageStaysWhateverTheSystemSaysLater) {
    // These three take precedence over LANG in the usual locale lookup, so they are removed to let
    // LANG alone decide.
    env.Set("LANGUAGE", std::nullopt);
    env.Set("LC_ALL", std::nullopt);
    env.Set("LC_MESSAGES", std::nullopt);
    // Only the first start may take its language from the system. The preferences last from one
    // StartGame to the next, so the English system of the second start must leave the game
    // Chinese, with english at 0.
    const char* starts[] = {"zh_CN.UTF-8", "en_US.UTF-8", "zh_CN.UTF-8"};
    for (const char* lang : starts) {
        SCOPED_TRACE(lang);
        env.Set("LANG", lang);
        StartGame();
        Load("Menu");
        EXPECT_EQ(Menu().english, 0);
        EXPECT_EQ(Menu().firstOpen, 1);
        EXPECT_EQ(Prefs().GetInt("firstOpen", 0), 1);
    }
}

TEST_F(SetScreenTest, FirstStartInEnglishStaysEnglish) {
    env.Set("LANGUAGE", std::nullopt);
    env.Set("LC_ALL", std::nullopt);
    env.Set("LC_MESSAGES", std::nullopt);
    for (const char* lang : {"en_US.UTF-8", "zh_CN.UTF-8"}) {
        SCOPED_TRACE(lang);
        env.Set("LANG", lang);
        StartGame();
        // Loads the battle scene first, not the menu, so the language must be settled without the
        // menu being opened.
        Load("SampleScene");
        EXPECT_EQ(Menu().english, 1);
    }
}

TEST(SetScreenRules, ValidResolutionBounds) {
    // 7 x 7 is itself too small, so it cannot be mistaken for a row's own size, and it shows that
    // the fallback comes back unchecked.
    const Resolution fallback{7, 7};
    struct Case {
        int w, h;
        // The bounds are included: 320 to 16384 for the width and 240 to 16384 for the height. The
        // refused rows include steps of one past each bound.
        bool valid;
    } cases[] = {{320, 240, true},  {319, 240, false},     {320, 239, false},  {16384, 16384, true},
                 {16385, 240, false}, {320, 16385, false}, {0, 0, false},      {-1920, 1080, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Resolution r = SetScreen::ValidResolution(c.w, c.h, fallback);
        EXPECT_EQ(r, (c.valid ? Resolution{c.w, c.h} : fallback));
    }
}

struct FitCase {
    const char* name;
    Resolution display;
    std::vector<Resolution> offered;
};
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class SetScreenFittingSizes : public ::testing::TestWithParam<FitCase> {};

TEST_P(SetScreenFittingSizes, OffersOnlyThePresetsThatFitTheDisplay) {
    const std::vector<Resolution> presets = {{1280, 720}, {1600, 900}, {1920, 1080}, {2560, 1440}};
    // A preset is offered when neither side is larger than the display's and the two sizes are not
    // equal. On 1920 x 1200 the preset 1920 x 1080 stays; on 1920 x 1080 it is dropped, as the
    // settings panel adds the display's own size itself.
    EXPECT_EQ(SetScreen::FittingSizes(presets, GetParam().display), GetParam().offered);
}

// GoogleTest allows only letters, digits and underscores in a test name, so these spoken names go
// through NameOfCase and are not handed over directly.
INSTANTIATE_TEST_SUITE_P(
    Displays, SetScreenFittingSizes,
    ::testing::Values(
        FitCase{"a 1920 x 1080 display: 2560 x 1440 would open off it", {1920, 1080}, {{1280, 720}, {1600, 900}}},
        FitCase{"a 2560 x 1440 display", {2560, 1440}, {{1280, 720}, {1600, 900}, {1920, 1080}}},
        FitCase{"a 3840 x 2160 display takes them all", {3840, 2160},
                {{1280, 720}, {1600, 900}, {1920, 1080}, {2560, 1440}}},
        FitCase{"a 1920 x 1200 display: one side equal is still a window", {1920, 1200},
                {{1280, 720}, {1600, 900}, {1920, 1080}}},
        FitCase{"a 1366 x 768 laptop", {1366, 768}, {{1280, 720}}},
        FitCase{"a 1280 x 720 display has only its own size", {1280, 720}, {}},
        FitCase{"a 1024 x 768 display: too narrow for any", {1024, 768}, {}},
        FitCase{"a tall 1080 x 1920 display: too low for any", {1080, 1920}, {}}),
    testing_support::NameOfCase());

TEST_F(SetScreenTest, TheSettingsPanelStepsOnlyThroughSizesThatFitTheDisplay) {
    Prefs().SetInt("firstOpen", 1);
    StartGame(1920, 1080);
    Load("Menu");
    Key(engine::KeyCode::Escape);
    auto* world = static_cast<game::World*>(fx->engine.Find("World"));
    ASSERT_NE(world, nullptr);
    ASSERT_TRUE(world->esc->Shown());
    std::vector<engine::Vec2> visited;
    // Six clicks go twice round the three sizes. The first start already has the display's 1920 x
    // 1080, the last entry, so the first step up wraps to 1280 x 720.
    for (int i = 0; i < 6; ++i) {
        Click("EscCanvas/Esc/Panel/SizeUp");
        visited.push_back(fx->platform.WindowSize());
    }
    // Two presets, then the display's own size, round and round.
    const std::vector<engine::Vec2> expected = {{1280, 720}, {1600, 900}, {1920, 1080},
                                                {1280, 720}, {1600, 900}, {1920, 1080}};
    EXPECT_EQ(visited, expected);
}

}  // namespace
