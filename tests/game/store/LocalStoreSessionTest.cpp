// The local store's play-time limit through the whole game: boot, login,
// menu, battle, the stop from the store's own thread, the login screen.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/Log.h"
#include "game/GameServices.h"
#include "game/scenes/BootScene.h"
#include "game/scenes/SceneRegistry.h"
#include "game/settings/MenuData.h"
#include "game/store/LocalStore.h"
#include "game/store/TapTapLoginUI.h"
#include "game/store/TapTapSessionGuard.h"
#include "support/HeadlessFixture.h"

namespace {

using game::PlayClock;
using game::TapTapSessionGuard;
using Phase = game::TapTapSessionState::Phase;
namespace fs = std::filesystem;

// Seconds on the local calendar in December 2026, the unit the clock counts in: Dec(24, 10) is
// 10:00 on the 24th.
int64_t Dec(int day, int hour, int minute = 0) { return PlayClock::LocalSeconds(2026, 12, day, hour, minute, 0); }

class LocalStoreSessionTest : public ::testing::Test {
protected:
    LocalStoreSessionTest() {
        // The process number keeps test processes that run side by side out of each other's
        // folder. Tests within one process share the name, so the folder is emptied before use.
        dir = fs::temp_directory_path() / ("epochs-localsession-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Two minutes a day between 8 and 21: a start at 10:00 passes, one at 22:00 is refused,
        // and 120 seconds of play use up the day. The stream is a temporary, so the file is closed
        // and complete before the store is made.
        std::ofstream(dir / "playtime.json")
            << R"({"enabled": true, "allowedHours": {"from": 8, "to": 21}, "minutesPerDay": 2})";
        store = std::make_unique<game::LocalStore>(fx.engine.mainThread(), dir.string(), clock);
        engine::Log::SetQuiet(true);
        game::SceneRegistry::RegisterAll(fx.engine, services);
        game::BootScene::Register(fx.engine, services, *store);
        // A player who chose Chinese at an earlier start, whatever the machine's language.
        services.prefs.SetInt("firstOpen", 1);
        services.prefs.SetInt("english", 0);
    }
    ~LocalStoreSessionTest() override {
        // The store ends first, while the folder, the clock and the engine's main thread queue it
        // was built on still exist.
        store.reset();
        engine::Log::SetQuiet(false);
        fs::remove_all(dir);
    }
    void Click(const std::string& path) {
        engine::Node* node = fx.engine.Find(path);
        ASSERT_NE(node, nullptr) << path;
        // The press and the release each get a frame of their own, so the engine takes them as two
        // inputs in order.
        fx.Inject(engine::InputEventType::MouseDown, node->WorldRect().Center());
        fx.Frame();
        fx.Inject(engine::InputEventType::MouseUp, node->WorldRect().Center());
        fx.Frame();
    }
    // Logs in from the login screen and waits for the answer (a frame later).
    void PressLogin() {
        Click("Canvas/Login/LoginButton");
        fx.Frame(3);
    }
    std::string Status() {
        auto* login = dynamic_cast<game::TapTapLoginUI*>(fx.engine.Find("Canvas/Login"));
        return login && login->statusText ? login->statusText->text->text : "<none>";
    }
    // Plays frames until the guard reaches phase; the store's thread runs in real time.
    bool FramesUntil(Phase phase) {
        // A thousand rounds of at least 2 ms give the store's thread two seconds or more. The
        // phase is looked at before each frame, so one already reached costs no frame.
        for (int i = 0; i < 1000; ++i) {
            if (TapTapSessionGuard::Instance()->State.Current == phase) return true;
            fx.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    void BootToLogin() {
        fx.engine.LoadSceneNow("boot");
        // Five seconds of splash are 250 frames of 20 ms; two more let the login screen appear.
        fx.Frame(252);
    }

    fs::path dir;
    game::GameServices services;  // outlives the engine below
    testing_support::HeadlessFixture fx;
    game::ManualPlayClock clock{Dec(24, 10)};
    std::unique_ptr<game::LocalStore> store;
};

TEST_F(LocalStoreSessionTest, TheDaysAllowanceStopsABattleAndHoldsUntilTheNextDay) {
    BootToLogin();
    PressLogin();
    fx.Frame(60);
    ASSERT_EQ(fx.engine.ActiveSceneName(), "Menu");
    Click("Canvas/Items/StartGame");
    Click("Canvas/EazySelect/Easy");
    fx.Frame(60);
    ASSERT_EQ(fx.engine.ActiveSceneName(), "SampleScene");
    // Kept to show below that the battle itself goes on, not only that its scene is still loaded.
    long steps = fx.engine.time().fixedStepCount;

    clock.Advance(119);
    fx.Frame(20);
    EXPECT_EQ(TapTapSessionGuard::Instance()->State.Current, Phase::Playing) << "a second is left";
    EXPECT_GT(fx.engine.time().fixedStepCount, steps);
    // The 120th second, which uses up the two minutes.
    clock.Advance(1);
    ASSERT_TRUE(FramesUntil(Phase::SignedOut)) << "the stop from the store's thread returns to login";
    EXPECT_EQ(fx.engine.ActiveSceneName(), "boot");
    EXPECT_EQ(fx.engine.time().timeScale, 1);
    EXPECT_FALSE(store->Playing());
    // The boot scene plays its splash again before the login screen can be read.
    fx.Frame(252);
    EXPECT_EQ(Status(), "当前可游玩时长已用完。");

    // The same day, a new start is refused.
    clock.Advance(3600);
    PressLogin();
    EXPECT_EQ(Status(), "当前可游玩时长已用完。");
    EXPECT_EQ(TapTapSessionGuard::Instance()->State.Current, Phase::SignedOut);
    EXPECT_EQ(fx.engine.ActiveSceneName(), "boot");

    // The next morning plays again.
    clock.Set(Dec(25, 9));
    PressLogin();
    EXPECT_EQ(TapTapSessionGuard::Instance()->State.Current, Phase::Playing);
    fx.Frame(60);
    EXPECT_EQ(fx.engine.ActiveSceneName(), "Menu");
}

TEST_F(LocalStoreSessionTest, OutsideTheAllowedHoursTheLoginScreenSaysSo) {
    // No minute has been played yet, so the refusal can only come from the hour: 22 lies outside 8
    // to 21.
    clock.Set(Dec(24, 22));
    BootToLogin();
    PressLogin();
    EXPECT_EQ(Status(), "当前时段暂时无法游玩。");
    EXPECT_EQ(fx.engine.ActiveSceneName(), "boot");
    EXPECT_EQ(TapTapSessionGuard::Instance()->State.Current, Phase::SignedOut);
}

}  // namespace
