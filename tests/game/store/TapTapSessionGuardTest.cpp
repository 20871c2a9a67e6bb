/*
 * Drives a session guard through a headless engine, feeding it numeric compliance codes and
 * checking what becomes of the clock, the audio, the scene and the player's input. The fixture
 * brings the guard to Playing in a small scene; a test then sends a code and steps frames by hand,
 * because the return to the login scene is spread over several frames. Callbacks installed by the
 * fixture collect log lines, scene loads, sign-outs and clicks for the tests to compare. A derived
 * fixture leaves the login scene unregistered, so opening it fails.
 */
#include "game/GameServices.h"
#include "game/store/TapTapSessionGuard.h"

#include <gtest/gtest.h>

#include "game/settings/Texts.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "game/frontend/SceneTransitionFader.h"
#include "game/store/StoreError.h"
#include "support/HeadlessFixture.h"

namespace {

using game::SceneTransitionFader;
using game::TapTapSessionGuard;
using Phase = game::TapTapSessionState::Phase;

// A playing scene with a button and a fader, a stand-in login scene, and a
// guard that has let the player in.
class GuardTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Warnings go into both lists, so a test can compare the exact warnings or search the
        // whole log.
        engine::Log::SetCapture([this](engine::LogLevel level, const std::string& line) {
            log.push_back(line);
            if (level == engine::LogLevel::Warning) warnings.push_back(line);
        });
        fx.engine.RegisterScene("Play", [this](engine::Node& root, engine::Engine&) {
            root.AddChild(SceneTransitionFader::Create(services));
            engine::Node* button = root.Add<engine::Node>("Button");
            button->SetCentered({0, 0}, {300, 100});
            button->AddImage();
            button->AddButton([this] { ++clicks; });
        });
        fx.engine.RegisterScene("Elsewhere", [](engine::Node& root, engine::Engine&) { root.Add<engine::Node>("Far"); });
        if (WithLoginScene()) RegisterBoot();
        // Added before Play loads, so it records that load too; loads is cleared at the end of
        // SetUp and then holds only what the test causes.
        fx.engine.AddSceneLoadedListener([this](const std::string& name) { loads.push_back(name); });
        fx.engine.LoadSceneNow("Play");
        fx.Frame();
        guard = &TapTapSessionGuard::EnsureExists(fx.engine);
        // Replaces the sign-out with a counter. signOutError is read when the call happens, so a
        // test can set it after SetUp to make the sign-out throw with that text as the error's
        // kind.
        guard->SignOut = [this] {
            ++signOuts;
            if (!signOutError.empty()) throw game::StoreError(signOutError, "refused");
        };
        // The order matters: a pass (500) lets the player in while authentication is under way,
        // but changes nothing when signed out, as CodesThatDoNotStopPlay checks.
        ASSERT_TRUE(guard->BeginAuthentication());
        guard->HandleCompliance(500);
        ASSERT_EQ(guard->State.Current, Phase::Playing);
        loads.clear();
    }
    // The capture writes to this fixture's lists, so it has to be taken off before they are
    // destroyed.
    void TearDown() override { engine::Log::SetCapture(nullptr); }
    // Called from SetUp and not from a constructor, so the override in a derived fixture takes
    // effect.
    virtual bool WithLoginScene() const { return true; }
    void RegisterBoot() {
        fx.engine.RegisterScene("boot", [](engine::Node& root, engine::Engine&) { root.Add<engine::Node>("LoginStandIn"); });
    }
    // Clicks the middle of the 1920 x 1080 screen, where the Play button is centred. Press and
    // release get a frame each, so a click moves the engine on by two frames.
    void ClickCentre() {
        fx.Inject(engine::InputEventType::MouseDown, {960, 540});
        fx.Frame();
        fx.Inject(engine::InputEventType::MouseUp, {960, 540});
        fx.Frame();
    }

    // Declared before fx and so destroyed after it: the engine's callbacks write to these lists.
    std::vector<std::string> log, warnings, loads;
    game::GameServices services;  // outlives the engine below
    testing_support::HeadlessFixture fx;
    TapTapSessionGuard* guard = nullptr;
    int signOuts = 0, clicks = 0;
    std::string signOutError;
};

TEST_F(GuardTest, AStopWhilePlayingFreezesCoversSignsOutAndReloadsTheLoginScene) {
    // The freeze, the sign-out and the blocker are expected as soon as this returns, before
    // another frame runs.
    guard->HandleCompliance(1050);
    EXPECT_EQ(guard->State.Current, Phase::ReturningToLogin);
    EXPECT_EQ(game::Tr(game::Language::Chinese, guard->LastMessage), "当前可游玩时长已用完。");
    EXPECT_EQ(fx.engine.time().timeScale, 0);
    EXPECT_TRUE(fx.engine.audio().IsPaused());
    EXPECT_EQ(signOuts, 1);

    engine::Node* blocker = guard->Blocker();
    ASSERT_NE(blocker, nullptr);
    EXPECT_EQ(blocker->Name(), "SessionBlocked");
    EXPECT_EQ(blocker->Parent(), guard) << "it rides on the guard across the scene change";
    ASSERT_NE(blocker->canvas, nullptr);
    EXPECT_EQ(blocker->canvas->sortOrder, 32767);
    engine::Node* panel = blocker->Find("Panel");
    ASSERT_NE(panel, nullptr);
    // Anchors from 0,0 to 1,1 with no size delta stretch the panel over its whole parent at any
    // screen size.
    EXPECT_EQ(panel->anchorMin, engine::Vec2(0, 0));
    EXPECT_EQ(panel->anchorMax, engine::Vec2(1, 1));
    EXPECT_EQ(panel->sizeDelta, engine::Vec2(0, 0));
    EXPECT_EQ(panel->image->color, engine::Color(0.08f, 0.08f, 0.08f, 0.98f));
    EXPECT_EQ(panel->ChildCount(), 0u) << "no text";

    fx.Frame();  // the load stands at the end of this frame
    EXPECT_EQ(loads, std::vector<std::string>{"boot"});
    // The login scene has loaded, but the guard takes this further frame to reach SignedOut, give
    // back time and audio and let go of the blocker.
    fx.Frame();
    EXPECT_EQ(guard->State.Current, Phase::SignedOut);
    EXPECT_EQ(fx.engine.time().timeScale, 1);
    EXPECT_FALSE(fx.engine.audio().IsPaused());
    EXPECT_EQ(guard->Blocker(), nullptr);
    EXPECT_EQ(game::Tr(game::Language::Chinese, guard->LastMessage), "当前可游玩时长已用完。") << "kept for the login screen";
    fx.Frame();
    EXPECT_EQ(guard->ChildCount(), 0u) << "the blocker is gone";
}

// The login scene cannot be opened: the game stays frozen behind the blocker.
class GuardWithoutLoginTest : public GuardTest {
protected:
    // SetUp then skips RegisterBoot; a test can still call it later to make the scene available.
    bool WithLoginScene() const override { return false; }
};

TEST_F(GuardWithoutLoginTest, NothingResumesPlayDuringTheReturnAndTheBlockerSwallowsInput) {
    // Proves that the button does hear clicks here, so an unchanged count later must come from the
    // blocker.
    ClickCentre();
    ASSERT_EQ(clicks, 1);
    guard->HandleCompliance(1030);  // no boot scene: the return stays frozen behind the blocker
    for (int i = 0; i < 3; ++i) {
        // Plays the part of other code that resumes the game; the guard has to freeze both again
        // within the same frame.
        fx.engine.time().timeScale = 1;
        fx.engine.audio().SetPaused(false);
        fx.Frame();
        EXPECT_EQ(fx.engine.time().timeScale, 0);
        EXPECT_TRUE(fx.engine.audio().IsPaused());
    }
    ClickCentre();
    EXPECT_EQ(clicks, 1) << "the button under the blocker hears nothing";
}

TEST_F(GuardTest, ASecondStopDuringTheReturnIsIgnored) {
    guard->HandleCompliance(1050);
    // The text for 1001 differs from the one for 1050, so the message shows which stop was kept.
    guard->HandleCompliance(1001);
    EXPECT_EQ(game::Tr(game::Language::Chinese, guard->LastMessage), "当前可游玩时长已用完。");
    fx.Frame();
    // Sent after the login scene has loaded but before the frame in which the return settles.
    guard->HandleCompliance(1100);
    fx.Frame(3);
    EXPECT_EQ(signOuts, 1);
    EXPECT_EQ(loads, std::vector<std::string>{"boot"});
    // Counts the children themselves, since Blocker() could only reveal one; nodes already marked
    // destroyed are left out.
    int blockers = 0;
    for (const auto& c : guard->Children()) blockers += c->Name() == "SessionBlocked" && !c->IsDestroyed();
    EXPECT_EQ(blockers, 0);
    EXPECT_EQ(guard->State.Current, Phase::SignedOut);
}

// The rows share one guard, so phase and message are set afresh for each. "earlier" is in no
// catalog and comes back from Tr unchanged, which shows that LastMessage was left alone. A stop
// code during authentication ends in SignedOut with its message, but with no blocker, sign-out or
// scene load, as there is no play to interrupt.
TEST_F(GuardTest, CodesThatDoNotStopPlay) {
    struct Case {
        const char* name;
        Phase start;
        int code;
        Phase end;
        const char* message;
    } cases[] = {
        {"a stop code while authenticating", Phase::Authenticating, 1030, Phase::SignedOut, "当前时段暂时无法游玩。"},
        {"a pass while signed out", Phase::SignedOut, 500, Phase::SignedOut, "earlier"},
        {"a stop code while signed out", Phase::SignedOut, 1050, Phase::SignedOut, "earlier"},
        {"an unknown code while playing", Phase::Playing, 4321, Phase::Playing, "认证未完成，请重试。"},
        {"a pass while playing", Phase::Playing, 500, Phase::Playing, "earlier"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        guard->State.Current = c.start;
        guard->LastMessage = "earlier";
        guard->HandleCompliance(c.code);
        EXPECT_EQ(guard->State.Current, c.end);
        EXPECT_EQ(game::Tr(game::Language::Chinese, guard->LastMessage), c.message);
        EXPECT_EQ(guard->Blocker(), nullptr);
        EXPECT_EQ(fx.engine.time().timeScale, 1);
        fx.Frame(2);
        EXPECT_TRUE(loads.empty());
        EXPECT_EQ(signOuts, 0);
    }
}

// The return restores the pause state found at the stop; it doesn't simply unpause.
TEST_F(GuardTest, AudioPausedBeforeTheStopStaysPausedAfterTheReturn) {
    fx.engine.audio().SetPaused(true);
    guard->HandleCompliance(9002);
    fx.Frame(3);
    EXPECT_EQ(guard->State.Current, Phase::SignedOut);
    EXPECT_TRUE(fx.engine.audio().IsPaused());
}

TEST_F(GuardTest, AFailingSignOutIsLoggedByKindAndTheReturnGoesOn) {
    signOutError = "StoreUnavailable";
    guard->HandleCompliance(1000);
    // Only the kind is logged; the detail text "refused" stays out of the line.
    EXPECT_EQ(warnings, std::vector<std::string>{"[TapTapSession] Sign-out failed: StoreUnavailable"});
    fx.Frame(2);
    EXPECT_EQ(loads, std::vector<std::string>{"boot"});
}

TEST_F(GuardTest, TheFadersTransitionIsCancelledSoNoEarlierSceneChangeCompletes) {
    SceneTransitionFader* fader = SceneTransitionFader::Instance();
    ASSERT_NE(fader, nullptr);
    fader->FadeAndLoadScene("Elsewhere");
    // Ten frames are 200 ms: the cover already shows, while the change to Elsewhere is still
    // pending.
    fx.Frame(10);
    ASSERT_GT(fader->coverGroup->group->alpha, 0);
    guard->HandleCompliance(1050);
    EXPECT_FALSE(fader->Transitioning());
    EXPECT_EQ(fader->coverGroup->group->alpha, 0);
    // Leaves 1.2 seconds in which a fade that was still running could load Elsewhere.
    fx.Frame(60);
    EXPECT_EQ(loads, std::vector<std::string>{"boot"});
    EXPECT_EQ(fx.engine.ActiveSceneName(), "boot");
}

TEST_F(GuardWithoutLoginTest, WhenTheLoginSceneCannotOpenTheRetryButtonTriesAgain) {
    guard->HandleCompliance(1050);
    EXPECT_TRUE(guard->ReturnFailed());
    EXPECT_TRUE(std::find(log.begin(), log.end(), "[TapTapSession] Cannot open login: SceneLoad") != log.end());
    // The retry button is drawn through the immediate GUI, so a frame must run before its command
    // can be read.
    fx.Frame();
    ASSERT_EQ(fx.engine.gui().Commands().size(), 1u);
    const auto& button = fx.engine.gui().Commands()[0];
    // 200 x 60 around 960,540 spans 860 to 1060 and 510 to 570, so ClickCentre hits it.
    EXPECT_EQ(button.rect, engine::Rect(960 - 100, 540 - 30, 200, 60));
    EXPECT_EQ(button.label, "返回登录 / Retry");

    ClickCentre();  // still no scene: fails again, the button stays
    EXPECT_TRUE(guard->ReturnFailed());
    RegisterBoot();
    ClickCentre();
    EXPECT_FALSE(guard->ReturnFailed());
    fx.Frame(2);
    EXPECT_EQ(fx.engine.ActiveSceneName(), "boot");
    EXPECT_EQ(guard->State.Current, Phase::SignedOut);
    EXPECT_TRUE(fx.engine.gui().Commands().empty());
}

TEST_F(GuardTest, OneGuardForTheRun) {
    EXPECT_EQ(&TapTapSessionGuard::EnsureExists(fx.engine), guard);
    // Added directly, past EnsureExists; within a frame the copy is gone and the first guard is
    // still the instance.
    fx.engine.PersistentRoot().Add<TapTapSessionGuard>("Copy");
    fx.Frame();
    EXPECT_EQ(TapTapSessionGuard::Instance(), guard);
    EXPECT_EQ(fx.engine.Find("Copy"), nullptr);
    guard->State.Current = Phase::SignedOut;
    guard->LastMessage = "old";
    EXPECT_TRUE(guard->BeginAuthentication());
    EXPECT_STREQ(guard->LastMessage, "");
}

// 77 stands for any code without a text of its own and gets the same general message as 500.
TEST(TapTapSessionGuardMessages, EachCodeHasItsTextInBothLanguages) {
    struct Case {
        int code;
        const char* chinese;
        const char* english;
    } cases[] = {
        {500, "认证未完成，请重试。", "Verification was not completed. Please try again."},
        {1000, "认证已退出，请重新登录。", "You left the verification. Please log in again."},
        {1001, "请切换账号后重新登录。", "Please switch accounts and log in again."},
        {1030, "当前时段暂时无法游玩。", "The game cannot be played at this time of day."},
        {1050, "当前可游玩时长已用完。", "Your play time for now is used up."},
        {1100, "此账号暂时不满足游玩条件。", "This account cannot play at the moment."},
        {1200, "认证暂时不可用，请检查网络后重试。", "Verification is unavailable. Check your network and try again."},
        {9002, "实名认证已关闭，可重新登录并认证。", "The identity check was closed. You can log in and verify again."},
        {77, "认证未完成，请重试。", "Verification was not completed. Please try again."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(game::Tr(game::Language::Chinese, TapTapSessionGuard::MessageFor(c.code)), c.chinese);
        EXPECT_EQ(game::Tr(game::Language::English, TapTapSessionGuard::MessageFor(c.code)), c.english);
    }
}

}  // namespace
