/*
 * Drives the settings panel of a running game through keys, clicks and direct calls, then reads
 * the results back from the panel's dumped state, the stored preferences, the mixer and the
 * platform window. The usual path is to store preferences, start the game, load a scene and open
 * the panel with Escape. Preferences and environment values go in before the start, because the
 * tests look at what the game made of them while starting or loading. The preference store
 * outlives a second start within one test, which is how settings are shown to carry over.
 */
#include "game/frontend/Esc.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Slider.h"
#include "game/GameConfig.h"
#include "game/bar/ButtomUI.h"
#include "game/board/World.h"
#include "game/saves/SaveGame.h"
#include "game/settings/Catalogs.h"
#include "game/settings/Texts.h"
#include "tests/game/settings/FrontEndFixture.h"

namespace {

using frontend_test::FrontEnd;
using game::Esc;

// Ends in a slash so that a button's name can be appended. It is a plain character pointer, so
// callers wrap it in std::string before adding to it.
constexpr const char* kPanel = "EscCanvas/Esc/Panel/";

class EscTest : public FrontEnd {
protected:
    // The two flags are stored before the start so that the texts come up in English. The closing
    // ASSERT only leaves this helper, not the calling test, so a panel that fails to open is
    // reported here while the caller carries on.
    void Open(const std::string& scene, int display = 2560, int displayH = 1440) {
        Prefs().SetInt("firstOpen", 1);
        Prefs().SetInt("english", 1);
        StartGame(display, displayH);
        Load(scene);
        Key(engine::KeyCode::Escape);
        ASSERT_TRUE(Panel().Shown());
    }
    // Looks the node up on each call, so the result is right after another scene has been loaded.
    // The cast is unchecked: a scene holding a World must be loaded first.
    game::World& World() { return *static_cast<game::World*>(fx->engine.Find("World")); }
    Esc& Panel() { return *World().esc; }
    // The level starts at 1, which no exact comparison in these tests expects, so a parameter that
    // was not read cannot pass for a correct one.
    float Mixer(const std::string& parameter) {
        float db = 1;
        fx->engine.audio().GetFloat(parameter, db);
        return db;
    }
    // Asks the store itself, under the name PreferenceKey makes of the key. This tells an absent
    // key from one that merely holds a default value.
    bool Stored(const char* key) { return store->HasKey(game::GameEdition::PreferenceKey(key)); }
};

TEST_F(EscTest, EscapeOpensAndClosesThePanelInBothScenesAndStores) {
    for (const char* scene : {"Menu", "SampleScene"}) {
        SCOPED_TRACE(scene);
        Open(scene);
        EXPECT_EQ(World().openMenu, &Panel());
        EXPECT_EQ(Panel().DumpState()["title"], "Setting");
        // Moving the sliders stores nothing that is checked yet; the values are looked up after
        // the second Escape has closed the panel.
        Panel().sliderMusic->SetValue(0.5f);
        Panel().sliderSound->SetValue(0);
        Key(engine::KeyCode::Escape);
        EXPECT_FALSE(Panel().Shown());
        EXPECT_EQ(World().openMenu, nullptr);
        // Each fallback differs from the value expected, so a key that was never written fails the
        // check. Both forms are stored: the slider place (0.5) and the mixer level made from it
        // (-10).
        EXPECT_FLOAT_EQ(Prefs().GetFloat("musicVolume", -1), 0.5f);
        EXPECT_FLOAT_EQ(Prefs().GetFloat("music", 0), -10);
        EXPECT_FLOAT_EQ(Prefs().GetFloat("soundVolume", -1), 0);
        EXPECT_FLOAT_EQ(Prefs().GetFloat("sound", 0), -100);
        // The stored size and the stored entry number are separate values: the size here is 1920
        // by 1080 while the number names the native entry.
        EXPECT_EQ(Prefs().GetInt("wide", 0), 1920);
        EXPECT_EQ(Prefs().GetInt("hight", 0), 1080);
        EXPECT_EQ(Prefs().GetInt("window", 7), 1);
        EXPECT_EQ(Prefs().GetInt("screenNumber", -1), 3);  // the native entry after the three presets that fit
        // The next scene start applies the stored volumes with the same rule.
        Load(scene);
        EXPECT_FLOAT_EQ(Mixer(game::GameConfig().musicGroup), -10);
        EXPECT_FLOAT_EQ(Mixer(game::GameConfig().effectsGroup), -100);
        // Empties the store so that the second scene begins without the volumes and display
        // settings left by the first.
        store->DeleteAll();
    }
}

TEST_F(EscTest, BattleSettingsButtonOpensThePanelAndDragsWait) {
    Prefs().SetInt("firstOpen", 1);
    // Past the first-game guide, which covers the button while it shows.
    Prefs().SetInt("finishGuide", 1);
    StartGame();
    Load("SampleScene");
    // Opens the panel by the on-screen button instead of Escape; both ways must register it as the
    // World's open menu.
    Click("Canvas/escButton");
    EXPECT_TRUE(Panel().Shown());
    EXPECT_EQ(World().openMenu, &Panel());
    Click(std::string(kPanel) + "Close");
    EXPECT_FALSE(Panel().Shown());
    EXPECT_TRUE(Stored("music"));
}

// The panel in a battle: drawn over the veil, which dims the whole bottom bar
// (every pixel of it at most half as bright as before), and the panel itself
// stands clear above the bar.
TEST_F(EscTest, InABattleTheVeilDimsTheWholeBarAndThePanelStandsAboveIt) {
    constexpr int kW = 480, kH = 270;
    Prefs().SetInt("firstOpen", 1);
    Prefs().SetInt("english", 1);
    StartGame(1920, 1080, kW, kH);
    Load("SampleScene");
    // Lets a few frames pass before the bar is measured and its pixels are taken as the reference.
    fx->Frame(5);
    const engine::Rect bar = fx->engine.Find("Canvas/ButtomUI")->WorldRect();
    ASSERT_GT(bar.height, 10);
    // The brightness of every pixel of the bar, row by row from its top.
    auto barPixels = [&] {
        std::vector<int> out;
        SDL_Surface* s = fx->platform.Frame();
        // World rectangles count y upwards from the bottom while surface rows count downwards from
        // the top, hence the subtraction from kH. With a bar from 0 to 40 the rows run from 231 to
        // 269; the added 1 leaves out the row at the upper edge.
        for (int y = kH - static_cast<int>(bar.yMax()) + 1; y < kH - static_cast<int>(bar.y); ++y) {
            for (int x = 0; x < kW; ++x) {
                // The pitch is in bytes and a pixel takes four, so dividing by 4 gives the row
                // length in pixels, which may exceed the visible width.
                Uint32 v = static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
                Uint8 r, g, b, a;
                SDL_GetRGBA(v, s->format, &r, &g, &b, &a);
                // The strongest channel stands for brightness, so a saturated colour counts as
                // bright even when its other channels are dark.
                out.push_back(std::max({r, g, b}));
            }
        }
        return out;
    };
    std::vector<int> before = barPixels();
    // Without some bright pixels beforehand, a bar that was dark anyway would pass the dimming
    // check below.
    ASSERT_GT(*std::max_element(before.begin(), before.end()), 150) << "the bar's light figures are drawn";
    Key(engine::KeyCode::Escape);
    ASSERT_TRUE(Panel().Shown());
    fx->Frame();
    std::vector<int> after = barPixels();
    ASSERT_EQ(after.size(), before.size());
    int undimmed = 0;
    // At most half as bright; the veil's own dark colour adds a little to the darkest.
    for (size_t i = 0; i < before.size(); ++i) undimmed += after[i] * 2 > before[i] + 16;
    EXPECT_EQ(undimmed, 0) << "pixels of the bar not under the veil";

    const engine::Rect panel = fx->engine.Find("EscCanvas/Esc/Panel")->WorldRect();
    // y is the lower edge and yMax the upper one, so the panel's bottom must not fall below the
    // bar's top.
    EXPECT_GE(panel.y, bar.yMax()) << "the panel stands above the bar";
    EXPECT_LE(panel.yMax(), kH) << "and below the top of the screen";
}

TEST_F(EscTest, OnlyTheSlidersStartIsSilenceAndEveryOtherPlaceIsHeard) {
    Open("Menu");
    struct Case {
        float slider, mixer;
    } cases[] = {{1, 0}, {0.5f, -10}, {0.25f, -20}, {0.05f, -40}, {0.01f, -40}, {0, -100}, {0.75f, -4.1504f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slider);
        Panel().sliderMusic->SetValue(c.slider);
        Panel().sliderSound->SetValue(c.slider);
        EXPECT_NEAR(Mixer(game::GameConfig().musicGroup), c.mixer, 0.001f);
        EXPECT_NEAR(Mixer(game::GameConfig().effectsGroup), c.mixer, 0.001f);
    }
    // A key press is one step of twenty: eleven from full leave it audible.
    Panel().sliderMusic->SetValue(1);
    // Eleven steps of 0.05 take 1 down to 0.45, which by the same rule is about -11.5 and so well
    // above -20.
    for (int i = 0; i < 11; ++i) Panel().sliderMusic->Step(-1);
    EXPECT_NEAR(Panel().sliderMusic->Value(), 0.45f, 1e-5f);
    EXPECT_GT(Mixer(game::GameConfig().musicGroup), -20);
}

TEST_F(EscTest, AnOldStoredDecibelVolumeOpensWhereItSoundedTheSame) {
    // Stored by a version whose sliders held decibels and fell silent below -20.
    Prefs().SetFloat("music", -10);
    // Only the old keys are stored, with no slider places, so the panel has to work back from the
    // level: -10 becomes 0.5, and -30, below the old limit, becomes the silent start of the
    // slider.
    Prefs().SetFloat("sound", -30);
    Open("Menu");
    EXPECT_FLOAT_EQ(Panel().sliderMusic->Value(), 0.5f);
    EXPECT_FLOAT_EQ(Panel().sliderSound->Value(), 0);
    EXPECT_FLOAT_EQ(Mixer(game::GameConfig().musicGroup), -10);
    EXPECT_FLOAT_EQ(Mixer(game::GameConfig().effectsGroup), -100);
}

// The list has four entries: presets 0 to 2 and the native size as 3. SizeUp from 3 wraps to 0 and
// SizeDown from 0 wraps to 3. The rows build on one another, each starting where the previous
// click ended, so their order matters.
TEST_F(EscTest, PresetsCycleThroughTheNativeSizeBothWays) {
    Open("Menu", 2560, 1440);
    // The preset as large as the display is its native entry.
    ASSERT_EQ(Panel().screens.size(), 3u);
    EXPECT_EQ(Panel().screenNumber, 3);  // nothing stored: the native entry
    struct Step {
        const char* button;
        int number, w, h;
    } steps[] = {{"SizeUp", 0, 1280, 720},  {"SizeDown", 3, 2560, 1440}, {"SizeDown", 2, 1920, 1080},
                 {"SizeDown", 1, 1600, 900}, {"SizeUp", 2, 1920, 1080},   {"SizeUp", 3, 2560, 1440},
                 {"SizeUp", 0, 1280, 720}};
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.button) + " to " + std::to_string(s.number));
        Click(std::string(kPanel) + s.button);
        EXPECT_EQ(Panel().screenNumber, s.number);
        EXPECT_EQ(fx->platform.WindowSize(), engine::Vec2(s.w, s.h));
        EXPECT_EQ(Panel().DumpState()["screen"], std::to_string(s.w) + "*" + std::to_string(s.h));
    }
    // The last row left 1280 by 720 selected, and that is the size the restarted game must open
    // with. Closing the panel comes before the restart so that the choices are stored.
    Click(std::string(kPanel) + "Full");
    EXPECT_TRUE(fx->platform.IsFullscreenWindow());
    EXPECT_EQ(Panel().DumpState()["full"], "Full Screen");
    Click(std::string(kPanel) + "Close");
    // The next start opens at the chosen size, full screen.
    StartGame(2560, 1440);
    EXPECT_EQ(fx->platform.WindowSize(), engine::Vec2(1280, 720));
    EXPECT_TRUE(fx->platform.IsFullscreenWindow());
}

// Valid numbers run from 0 to 3, the native entry included. Larger ones are brought down to 3 and
// negative ones up to 0, so a number stored for a longer list cannot index past this one.
TEST_F(EscTest, StoredPresetNumberIsHeldToTheList) {
    struct Case {
        int stored, read;
    } cases[] = {{9, 3}, {4, 3}, {2, 2}, {-3, 0}};  // three presets fit the 2560 x 1440 display
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Prefs().SetInt("screenNumber", c.stored);
        Open("SampleScene");
        EXPECT_EQ(Panel().screenNumber, c.read);
    }
}

TEST_F(EscTest, TouchDeviceShowsTheDeviceAndStoresNoDisplaySetting) {
    // Set before the game starts, so that the whole start runs as on a touch device.
    env.Set("EPOCHS_PLATFORM", "touch");
    Prefs().SetInt("firstOpen", 1);
    StartGame(2560, 1440, 480, 270);
    Load("SampleScene");
    Key(engine::KeyCode::Escape);
    ASSERT_TRUE(Panel().Shown());
    const nlohmann::json state = Panel().DumpState();
    for (const auto& b : state["displayButtons"]) EXPECT_FALSE(b["interactable"].get<bool>());
    EXPECT_EQ(Panel().DumpState()["screen"], "480*270");
    // This test does not store the English flag, unlike Open, so the text expected is the Chinese
    // one.
    EXPECT_EQ(Panel().DumpState()["full"], "跟随设备");
    int number = Panel().screenNumber;
    Click(std::string(kPanel) + "SizeUp");
    // Direct calls get past the disabled buttons, which shows that the methods themselves refuse
    // the change too.
    Panel().ChangeNumber(1);
    Panel().ChangeFull();
    EXPECT_EQ(Panel().screenNumber, number);
    EXPECT_EQ(Menu().window, 0);
    Key(engine::KeyCode::Escape);
    // Closing stores the volumes but must leave the four display keys absent, not merely
    // unchanged.
    for (const char* key : {"screenNumber", "wide", "hight", "window"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(Stored(key));
    }
    EXPECT_TRUE(Stored("music"));
    EXPECT_TRUE(Stored("sound"));
}

// Leaving the scene and quitting both skip the normal closing of the panel, so each button has to
// store the sliders itself. The menu scene has its own panel, which Escape opens again for the
// second half.
TEST_F(EscTest, BackToMenuAndExitStoreFirst) {
    Open("SampleScene");
    Panel().sliderMusic->SetValue(0.6f);
    Click(std::string(kPanel) + "Back");
    fx->Frame();
    EXPECT_EQ(fx->engine.ActiveSceneName(), "Menu");
    EXPECT_FLOAT_EQ(Prefs().GetFloat("musicVolume", 0), 0.6f);
    Key(engine::KeyCode::Escape);
    Panel().sliderSound->SetValue(0.4f);
    Click(std::string(kPanel) + "Exit");
    EXPECT_TRUE(fx->engine.QuitRequested());
    // The volume must have been written out, not just set in memory, by the time the quit is
    // requested.
    EXPECT_FALSE(store->HasUnsavedChanges());
    EXPECT_FLOAT_EQ(Prefs().GetFloat("soundVolume", 0), 0.4f);
}

TEST_F(EscTest, LoadOpensTheSlotScreenOverThePanelAndEscapeClosesTheTopOne) {
    Open("Menu");
    Click(std::string(kPanel) + "Load");
    EXPECT_TRUE(World().saveGame->screen->ActiveInHierarchy());
    // A false flag means the slot screen was opened for loading, not for saving.
    EXPECT_FALSE(World().saveGame->save);
    EXPECT_TRUE(Panel().Shown());
    // The panel is still open here, so the Load button stores the settings without waiting for the
    // panel to close.
    EXPECT_TRUE(Stored("music"));
    Key(engine::KeyCode::Escape);
    EXPECT_FALSE(World().saveGame->screen->ActiveInHierarchy());
    EXPECT_TRUE(Panel().Shown());
    Key(engine::KeyCode::Escape);
    EXPECT_FALSE(Panel().Shown());
}

TEST_F(EscTest, ModeKeyWhileThePanelIsUpUpdatesItsText) {
    Open("Menu");
    EXPECT_EQ(Panel().DumpState()["full"], "Window");
    Key(engine::KeyCode::F11);
    EXPECT_EQ(Panel().DumpState()["full"], "Full Screen");
    // The mode is stored at once, while the panel is still up: 1 stands for the window and 0 for
    // full screen. The fallback of 1 makes a missing key fail.
    EXPECT_EQ(Prefs().GetInt("window", 1), 0);
}

// The language switch steps through the installed languages at once: the
// panel's, the bar's and the help button's texts follow, and the choice is
// stored for the next start.
TEST_F(EscTest, TheLanguageSwitchChangesTheTextsOnScreenAtOnceAndIsStored) {
    using game::Language;
    Open("SampleScene");
    // The node is kept across all the switches, so its text has to change in place; the scene is
    // not loaded again.
    engine::Node* help = fx->engine.Find("Canvas/gameHelpButton/Label");
    ASSERT_NE(help, nullptr);
    Language shown = Language::English;
    int steps = 0;
    bool sawChinese = false;
    // English is both the start and the end of the round, so the check comes after the first
    // click. The step count stops the loop after eight clicks if English never returns.
    do {
        Click(std::string(kPanel) + "Language");
        // Works out the expected language separately from the panel, passing over those with no
        // installed catalog.
        Language next = game::NextLanguage(shown, [](Language l) { return game::Catalogs::Installed().Has(l); });
        ASSERT_NE(next, shown) << "Chinese and English are always there";
        shown = next;
        SCOPED_TRACE(game::InfoOf(shown).code);
        EXPECT_EQ(Prefs().GetInt("english", -1), game::NumberOf(shown));
        EXPECT_EQ(Panel().DumpState()["title"], game::TrC(shown, "settings panel", "Setting"));
        EXPECT_EQ(Panel().languageSwitch->text->text, game::InfoOf(shown).ownName);
        EXPECT_EQ(help->text->text, game::Tr(shown, "Help"));
        EXPECT_EQ(World().buttomUI->hungryText->text->text, game::Tr(shown, "Hungry!"));
        if (shown == Language::Chinese) {
            EXPECT_EQ(help->text->text, "提示");
            sawChinese = true;
        }
    } while (shown != Language::English && ++steps < 8);
    EXPECT_EQ(shown, Language::English) << "the switch comes round";
    EXPECT_TRUE(sawChinese);
    EXPECT_EQ(Panel().DumpState()["title"], "Setting");
}

}  // namespace
