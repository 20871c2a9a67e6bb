// The theme from the splash through the login into the menu: started once,
// going on across the scene loads, making way for a battle's own music.
#include "game/frontend/ThemeMusic.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/SilentAudioOutput.h"
#include "engine/core/Log.h"
#include "game/GameServices.h"
#include "game/scenes/BootScene.h"
#include "game/scenes/SceneRegistry.h"
#include "game/store/ScriptedStore.h"
#include "support/HeadlessFixture.h"

namespace {

// Boots the game headlessly with a silent output that counts track starts, then runs frames and
// clicks nodes to see which music plays. The constructor installs the output and registers the
// scenes, so each test only has to load "boot".
class ThemeMusicTest : public ::testing::Test {
protected:
    ThemeMusicTest() {
        engine::Log::SetQuiet(true);
        auto output = std::make_unique<engine::SilentAudioOutput>();
        // Taken before the move empties the unique_ptr; the engine owns the output from then on,
        // so this pointer must not be deleted here.
        out = output.get();
        fx.engine.UseAudioOutput(std::move(output));
        game::SceneRegistry::RegisterAll(fx.engine, services);
        game::BootScene::Register(fx.engine, services, store);
    }
    ~ThemeMusicTest() override { engine::Log::SetQuiet(false); }

    void Click(const std::string& path) {
        // A failed ASSERT returns from this helper only; the calling test carries on without the
        // click.
        engine::Node* node = fx.engine.Find(path);
        ASSERT_NE(node, nullptr) << path;
        fx.Click(node->WorldRect().Center());
    }

    game::GameServices services;  // outlives the engine below
    testing_support::HeadlessFixture fx;
    // Declared after fx because its initializer uses the engine's main thread.
    game::ScriptedStore store{fx.engine.mainThread()};
    engine::SilentAudioOutput* out = nullptr;
};

TEST_F(ThemeMusicTest, PlaysFromTheSplashIntoTheMenuOnceAndGivesWayToTheBattle) {
    fx.engine.LoadSceneNow("boot");
    fx.Frame(10);
    game::ThemeMusic* theme = game::ThemeMusic::Instance();
    ASSERT_NE(theme, nullptr);
    EXPECT_EQ(theme->Playing(), "musicMenu") << "the splash is not silent";
    fx.Frame(260);
    Click("Canvas/Login/LoginButton");
    fx.Frame(90);
    ASSERT_EQ(fx.engine.ActiveSceneName(), "Menu");
    EXPECT_EQ(game::ThemeMusic::Instance(), theme) << "one theme for the run";
    EXPECT_EQ(theme->Playing(), "musicMenu");
    // Playing() would read the same after a restart; only a count of 2 would reveal one.
    EXPECT_EQ(out->StartCount("musicMenu"), 1) << "the theme started again with a scene";

    Click("Canvas/Items/StartGame");
    Click("Canvas/EazySelect/Easy");
    // The wait scales with kFadeSeconds, so a longer fade still gets more frames to finish.
    fx.Frame(30 + static_cast<int>(game::ThemeMusic::kFadeSeconds * 50));
    ASSERT_EQ(fx.engine.ActiveSceneName(), "SampleScene");
    EXPECT_EQ(theme->Playing(), "") << "the theme faded out under the battle";
    EXPECT_EQ(out->StartCount("musicEra0"), 1);
}

TEST_F(ThemeMusicTest, TheStoredMusicVolumeHoldsFromTheSplashOn) {
    // Stored before the boot scene loads, so the gain must come from the preference: -100 has to
    // give exactly 0.
    services.prefs.SetFloat("music", -100);
    fx.engine.LoadSceneNow("boot");
    fx.Frame(2);
    EXPECT_EQ(fx.engine.audio().GroupGain(engine::AudioGroup::Music), 0.0f);
}

}  // namespace
