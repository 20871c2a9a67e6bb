/*
 * Drives the menu and battle scenes by key presses and checks which control the keyboard focus
 * lands on. Open writes the preferences, starts the game and loads a scene, in that order, so the
 * scene comes up in the wanted language and unlock state. Each test then sends keys and compares
 * Focus and Names with node names. What the focus changes, such as the menu's selection and the
 * sliders' values and frames, is read from the World node of the running engine.
 */
#include "game/frontend/KeyboardFocus.h"

#include <gtest/gtest.h>

#include "engine/input/KeyCode.h"
#include "engine/scene/Engine.h"
#include "game/board/World.h"
#include "game/frontend/MainMenu.h"
#include "game/effects/Sound.h"
#include "engine/ui/Slider.h"
#include "game/frontend/Esc.h"
#include "tests/game/settings/FrontEndFixture.h"

namespace {

using frontend_test::FrontEnd;

class KeyboardFocusTest : public FrontEnd {
protected:
    // With firstOpen at 1 the first start counts as made, so the stored language holds whatever
    // the system's language is. canHard decides whether Hero Mode is open.
    void Open(const std::string& scene, bool canHard) {
        Prefs().SetInt("firstOpen", 1);
        Prefs().SetInt("english", 1);
        Prefs().SetInt("canHard", canHard ? 1 : 0);
        StartGame();
        Load(scene);
    }
    // Looked up anew on every call, so it follows the scene loaded last. The result is not
    // checked, so a scene with a World must be loaded first.
    game::World& World() { return *static_cast<game::World*>(fx->engine.Find("World")); }
    game::KeyboardFocus& Keys() { return *World().keyboardFocus; }
    // No focus gives an empty string, so a test can compare with "" instead of handling a null
    // pointer.
    std::string Focus() { return Keys().Focused() ? Keys().Focused()->Name() : ""; }
    std::vector<std::string> Names() {
        std::vector<std::string> out;
        for (const engine::Node* n : Keys().Choices()) out.push_back(n->Name());
        return out;
    }
};

TEST_F(KeyboardFocusTest, LockedHeroModeIsPassedOverAndTheListWraps) {
    Open("Menu", false);
    EXPECT_EQ(Names(), (std::vector<std::string>{"StartGame", "LoadGame", "Setting", "Credit", "ExitGame"}));
    // The presses run in order, each from the focus the one before left. The first Down takes the
    // first item because nothing has the focus yet; Up from StartGame wraps to ExitGame, and Tab
    // from there wraps back.
    struct Press {
        engine::KeyCode key;
        int modifiers;
        const char* focus;
    } presses[] = {{engine::KeyCode::Down, 0, "StartGame"}, {engine::KeyCode::Down, 0, "LoadGame"},        {engine::KeyCode::Down, 0, "Setting"},
                   {engine::KeyCode::Up, 0, "LoadGame"},    {engine::KeyCode::Tab, engine::kModShift, "StartGame"}, {engine::KeyCode::Up, 0, "ExitGame"},
                   {engine::KeyCode::Tab, 0, "StartGame"},  {engine::KeyCode::Right, 0, "LoadGame"},       {engine::KeyCode::Left, 0, "StartGame"}};
    for (const Press& p : presses) {
        SCOPED_TRACE(engine::KeyName(p.key) + " to " + p.focus);
        Key(p.key, p.modifiers);
        EXPECT_EQ(Focus(), p.focus);
        // The pointer's highlight: the item is the menu's selection, scaled up.
        auto& menu = *World().mainMenu;
        // Has to stop the test on failure, because the next lines use the selection as an index
        // into images.
        ASSERT_NE(menu.selection, game::MainMenu::kNone);
        EXPECT_EQ(menu.images[menu.selection]->Name(), p.focus);
        EXPECT_FLOAT_EQ(menu.images[menu.selection]->localScale.x, game::MainMenu::kHighlightScale);
    }
    // Only the highlighted item is scaled.
    EXPECT_EQ(World().mainMenu->DumpState()["scaled"].size(), 1u);
}

TEST_F(KeyboardFocusTest, AltEnterSwitchesTheDisplayInsteadOfChoosing) {
    Open("Menu", true);
    Key(engine::KeyCode::Down);
    // Down has already focused StartGame, so a plain Return would choose it. The keypad's Enter
    // below shows the item was ready all along.
    Key(engine::KeyCode::Return, engine::kModAlt);
    EXPECT_FALSE(World().mainMenu->eazySelect->ActiveSelf());
    EXPECT_TRUE(fx->platform.IsFullscreenWindow());
    Key(engine::KeyCode::KeypadEnter);
    EXPECT_TRUE(World().mainMenu->eazySelect->ActiveSelf());
}

TEST_F(KeyboardFocusTest, BattleHasNoChoicesUntilThePanelOpensAndTouchSkipsTheDisplayButtons) {
    env.Set("EPOCHS_PLATFORM", "touch");
    Open("SampleScene", false);
    Key(engine::KeyCode::Down);
    EXPECT_EQ(Focus(), "");
    Key(engine::KeyCode::Escape);
    EXPECT_EQ(Names(), (std::vector<std::string>{"MusicSlider", "SoundSlider", "Preview", "UnlimitedUndo", "Language", "Load", "Back", "Exit", "Close"}));
    Key(engine::KeyCode::Down);
    // Down focused MusicSlider, the first choice. The value starts at 1, so Right cannot raise it,
    // and Left takes off a twentieth: 1 - 0.05 = 0.95.
    Key(engine::KeyCode::Right);
    EXPECT_FLOAT_EQ(World().esc->sliderMusic->Value(), 1) << "full stays full";
    Key(engine::KeyCode::Left);
    EXPECT_FLOAT_EQ(World().esc->sliderMusic->Value(), 0.95f) << "one step of twenty";
    // The slider with the keys wears its frame; the next control takes it over.
    engine::Node* musicFrame = World().esc->sliderMusic->Find(game::KeyboardFocus::kSliderFocusName);
    engine::Node* soundFrame = World().esc->sliderSound->Find(game::KeyboardFocus::kSliderFocusName);
    ASSERT_NE(musicFrame, nullptr);
    ASSERT_NE(soundFrame, nullptr);
    EXPECT_TRUE(musicFrame->ActiveInHierarchy());
    EXPECT_FALSE(soundFrame->ActiveInHierarchy());
    Key(engine::KeyCode::Down);
    EXPECT_FALSE(musicFrame->ActiveSelf());
    EXPECT_TRUE(soundFrame->ActiveInHierarchy());
    // Closing the panel takes the highlight with it.
    Key(engine::KeyCode::Escape);
    EXPECT_EQ(Focus(), "");
    EXPECT_TRUE(Names().empty());
    // Reads the frame's own flag: with the panel closed, a check through the hierarchy would hold
    // even if the frame had been left on.
    EXPECT_FALSE(soundFrame->ActiveSelf());
}

}  // namespace
