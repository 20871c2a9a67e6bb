/*
 * Drives the login screen through the real boot scene while a scripted store plays the other side.
 * A login goes through two waits, first for the store's answer and then for a compliance code, and
 * the screen, the session guard and the boot controller have to agree at each. A test either
 * leaves the store its automatic answers or resets them, which holds a step open until the test
 * settles the login or delivers a code itself. Answers to a login need a frame to arrive, while
 * the effects of a delivered code are checked straight after the call.
 */
#include "game/store/TapTapLoginUI.h"

#include <gtest/gtest.h>

#include "game/settings/Language.h"

#include "engine/input/KeyCode.h"
#include "engine/platform/SystemInfo.h"

#include "tests/game/store/SessionFixture.h"

namespace {

using game::StoreLoginResult;
using game::TapTapLoginUI;
using session_test::kSplashFrames;
using session_test::Phase;

// Taking in the scenes as a base class gives each test a new engine, store and log, and lets it
// use the helpers by their plain names.
class LoginUITest : public ::testing::Test, public session_test::SessionScenes {
protected:
    // Looks the screen up anew at each call, so it stays right after a scene is loaded again. It
    // needs the boot scene: elsewhere Login() is null.
    bool Busy() const { return Login()->loadingIndicator->ActiveSelf(); }
    bool ButtonUsable() const { return Login()->loginButton->button->interactable; }
};

TEST_F(LoginUITest, TheSplashLastsFiveSecondsOfRealTimeThenTheLoginScreenShows) {
    Boot();
    fx.engine.time().timeScale = 0;  // a stopped game clock does not hold the splash
    engine::Node* splash = fx.engine.Find("Canvas/Splash");
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->ActiveSelf());
    EXPECT_FALSE(Login()->ActiveSelf());
    // With the frame Boot has run this makes 247 frames of 20 ms, or 4.94 seconds. The five that
    // follow bring it to 5.04, just past the end of the splash.
    fx.Frame(kSplashFrames - 5);
    EXPECT_TRUE(splash->ActiveSelf()) << "not yet five seconds";
    fx.Frame(5);
    EXPECT_FALSE(splash->ActiveSelf());
    EXPECT_TRUE(Login()->ActiveSelf());
    EXPECT_FALSE(Busy());
    EXPECT_TRUE(ButtonUsable());
    EXPECT_EQ(Status(), "");
}

TEST_F(LoginUITest, ALoginThatPassesShowsEachStepAndLeavesForTheMenuOnce) {
    // Without automatic answers the login stops at each step, so the texts in between can be read.
    store.loginAnswer.reset();
    store.complianceAnswer.reset();
    ToLogin();
    PressLogin();
    EXPECT_EQ(Status(), "正在登录…");
    EXPECT_TRUE(Busy());
    EXPECT_FALSE(ButtonUsable());
    EXPECT_EQ(Guard()->State.Current, Phase::Authenticating);
    EXPECT_EQ(store.lastScopes, std::vector<std::string>{"public_profile"});

    // The store's answer reaches the screen with the next frame, not inside this call.
    ASSERT_TRUE(store.SettleLogin({}));
    fx.Frame();
    EXPECT_EQ(Status(), "正在认证，请完成认证窗口中的操作…");
    EXPECT_TRUE(Login()->waitingCompliance);
    // The two flags hand over to each other: one falls as the other rises, and the button stays
    // busy under both.
    EXPECT_FALSE(Login()->isLoggingIn);
    EXPECT_TRUE(Busy()) << "busy while the compliance window is open";
    EXPECT_EQ(store.lastComplianceUnionId, game::ScriptedStore::kDefaultUnionId);

    // No frame runs before the checks that follow, so the guard, the status line and the
    // controller must all have changed within this call.
    store.DeliverCompliance(500, "", false);
    EXPECT_EQ(Guard()->State.Current, Phase::Playing);
    EXPECT_EQ(Status(), "");
    EXPECT_TRUE(Controller()->leavingBoot);
    // The fade is under way and leavingBoot is set, so a second report must not load the menu
    // again; the count of loads below shows it.
    Controller()->OnLoginSuccess();  // reported twice
    fx.Frame(60);
    EXPECT_EQ(fx.engine.ActiveSceneName(), "Menu");
    EXPECT_EQ(Loads("Menu"), 1);
}

TEST_F(LoginUITest, TwoQuickPressesStartOneLogin) {
    store.loginAnswer.reset();
    ToLogin();
    // Called directly, since Click runs frames between its events and the two presses could not
    // fall into the same frame.
    Login()->OnLoginButtonClicked();
    Login()->OnLoginButtonClicked();
    EXPECT_EQ(store.loginCalls, 1);
    store.SettleLogin({});
    fx.Frame();
    ASSERT_TRUE(Login()->waitingCompliance);
    store.complianceAnswer.reset();
    Login()->OnLoginButtonClicked();
    EXPECT_EQ(store.loginCalls, 1) << "nor while the compliance window is open";
}

// The keyboard's way in: each key that presses the button starts one login
// through the button's own click, and none does while the splash is up, while
// the button is busy, or with Alt held (Alt+Enter is the display-mode key).
TEST_F(LoginUITest, EnterOrSpacePressesTheButtonOnlyWhileItCanBePressed) {
    Boot();
    // Boot has run a single frame, so the splash still covers the login screen.
    fx.Key(engine::KeyCode::Return);
    EXPECT_EQ(store.loginCalls, 0) << "the splash takes no key";
    fx.Frame(kSplashFrames);
    ASSERT_TRUE(Login()->ActiveSelf());
    fx.Key(engine::KeyCode::Return, engine::kModAlt);
    EXPECT_EQ(store.loginCalls, 0) << "Alt+Enter is not a press";

    // A cancelled login gives the button back at once, so each key can press it again.
    store.loginAnswer = StoreLoginResult{StoreLoginResult::Outcome::Cancelled, true, ""};
    // Counts the logins expected so far. Each key has to add exactly one, and a press that is
    // refused adds none.
    int calls = 0;
    for (engine::KeyCode key : {engine::KeyCode::Return, engine::KeyCode::KeypadEnter, engine::KeyCode::Space}) {
        SCOPED_TRACE(engine::KeyName(key));
        fx.Key(key);
        fx.Frame();
        EXPECT_EQ(store.loginCalls, ++calls);
        EXPECT_EQ(Status(), "登录已取消，可以重新登录。");
        EXPECT_TRUE(ButtonUsable());
    }

    store.loginAnswer.reset();  // the store holds the next login
    fx.Key(engine::KeyCode::Space);
    EXPECT_EQ(store.loginCalls, ++calls);
    EXPECT_TRUE(Busy());
    fx.Key(engine::KeyCode::Return);
    EXPECT_EQ(store.loginCalls, calls) << "a busy button takes no key";
    // Only the login was held back. The compliance check still answers by itself, so the sixty
    // frames lead on to the menu.
    ASSERT_TRUE(store.SettleLogin({}));
    fx.Frame(60);
    EXPECT_EQ(fx.engine.ActiveSceneName(), "Menu") << "the login by keys passes as a click's would";
}

TEST_F(LoginUITest, EveryFailureEndsWithTheButtonUsableTheGuardSignedOutAndAText) {
    // The ways a login can end before the compliance check. A store that reports success without
    // an account or with an empty union identifier is treated as a failure too, and is logged as
    // InvalidOperation.
    struct Case {
        const char* name;
        StoreLoginResult result;
        std::string unionId;
        const char* status;
        const char* warning;  // nullptr: none
    } cases[] = {
        {"cancelled", {StoreLoginResult::Outcome::Cancelled, true, ""}, "p", "登录已取消，可以重新登录。", nullptr},
        {"a store error", {StoreLoginResult::Outcome::Failed, true, "Network"}, "p", "登录或认证失败，请检查网络后重试。",
         "[TapTapLoginUI] Login failed: Network"},
        {"no account", {StoreLoginResult::Outcome::SignedIn, false, ""}, "p", "登录或认证失败，请检查网络后重试。",
         "[TapTapLoginUI] Login failed: InvalidOperation"},
        {"an empty union identifier", {}, "", "登录或认证失败，请检查网络后重试。",
         "[TapTapLoginUI] Login failed: InvalidOperation"},
    };
    // The screen is reached once and used for all the cases, so a flag or a busy button left
    // behind by one of them would spoil the next.
    ToLogin();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A warning from an earlier case must not satisfy the check for this one.
        log.clear();
        store.loginAnswer = c.result;
        store.accountUnionId = c.unionId;
        PressLogin();
        fx.Frame();
        EXPECT_EQ(Status(), c.status);
        EXPECT_FALSE(Busy());
        EXPECT_TRUE(ButtonUsable());
        EXPECT_FALSE(Login()->isLoggingIn);
        EXPECT_FALSE(Login()->waitingCompliance);
        EXPECT_EQ(Guard()->State.Current, Phase::SignedOut);
        // The calls add up over the cases, so 0 each time means that no failed login has gone on
        // to the compliance check.
        EXPECT_EQ(store.startComplianceCalls, 0);
        if (c.warning) EXPECT_TRUE(Logged(c.warning));
        EXPECT_FALSE(LoggedStarting("[TapTapLoginUI] Login failed: Missing")) << "only the kind is logged";
    }
}

// Each status line in the language the player chose, and before the first
// start is done in the system's (the language control is not reached yet).
TEST_F(LoginUITest, TheStatusLineIsInThePlayersLanguage) {
    struct Case {
        const char* name;
        // With firstOpen at 0 the player has not chosen yet, and the value of english does not
        // decide the language.
        int firstOpen, english;
        // For the first start this is worked out from the system's language, so the case holds on
        // a machine set to any language.
        bool inEnglish;
    } cases[] = {
        {"chose English", 1, 1, true},
        {"chose Chinese", 1, 0, false},
        {"first start", 0, 0, game::LanguageForSystem(engine::SystemInfo::SystemLanguage()) != game::Language::Chinese},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before ToLogin loads the boot scene again, so each case begins with its own
        // preferences.
        services.prefs.SetInt("firstOpen", c.firstOpen);
        services.prefs.SetInt("english", c.english);
        store.loginAnswer.reset();
        store.complianceAnswer.reset();
        ToLogin();
        PressLogin();
                EXPECT_EQ(Status(), c.inEnglish ? "Logging in…" : "正在登录…");
        ASSERT_TRUE(store.SettleLogin({}));
        fx.Frame();
        // A refusal ends each case signed out and still on the login screen, and gives a second
        // text to compare in the same language.
        store.DeliverCompliance(1050, "", false);
        EXPECT_EQ(Status(), c.inEnglish ? "Your play time for now is used up." : "当前可游玩时长已用完。");
    }
}

TEST_F(LoginUITest, AStoreThatCannotStartMakesLoginUnavailable) {
    // The start fails while booting and again at the press. The login itself is never asked for,
    // and the button stays usable so that the player can try again.
    store.initializeError = "StoreUnavailable";
    ToLogin();
    PressLogin();
    EXPECT_EQ(Status(), "登录暂时不可用，请稍后重试。");
    EXPECT_EQ(store.loginCalls, 0);
    EXPECT_EQ(Guard()->State.Current, Phase::SignedOut);
    EXPECT_TRUE(ButtonUsable());
    store.initializeError.clear();
    PressLogin();  // the next press tries the start again
    fx.Frame(60);
    // One try at boot, one at the first press and one at the second, which succeeds.
    EXPECT_EQ(store.initializeCalls, 3);
    EXPECT_EQ(fx.engine.ActiveSceneName(), "Menu");
}

TEST_F(LoginUITest, ALoginThatCompletesAfterTheScreenWasHiddenIsIgnored) {
    store.loginAnswer.reset();
    ToLogin();
    PressLogin();
    // Hiding the screen gives the login up: the guard is signed out at once, before the store has
    // answered.
    Login()->SetActive(false);
    EXPECT_EQ(Guard()->State.Current, Phase::SignedOut);
    store.SettleLogin({});
    // The answer arrives while the screen is hidden. Shown again, the screen must look untouched
    // and must not start a compliance check for it.
    fx.Frame(2);
    Login()->SetActive(true);
    fx.Frame();
    EXPECT_FALSE(Login()->isLoggingIn);
    EXPECT_FALSE(Login()->waitingCompliance);
    EXPECT_TRUE(ButtonUsable());
    EXPECT_FALSE(Busy());
    EXPECT_EQ(store.startComplianceCalls, 0);
    EXPECT_EQ(Guard()->State.Current, Phase::SignedOut);
    EXPECT_EQ(Status(), "");
}

TEST_F(LoginUITest, ComplianceResultsOtherThanAPass) {
    ToLogin();
    // Nobody waits: the status line stays, the guard still hears it.
    Login()->ShowStatus("as it was");
    store.DeliverCompliance(1050, "", false);
    EXPECT_EQ(Status(), "as it was");

    struct Case {
        const char* name;
        int code;
        bool guardLeavesAuthentication;  // the guard is moved out of Authenticating before the code comes
        const char* status;
    } cases[] = {
        {"a stop code", 1030, false, "当前时段暂时无法游玩。"},
        {"under age", 1100, false, "此账号暂时不满足游玩条件。"},
        {"an unknown code", 77, false, "认证未完成，请重试。"},
        {"a pass while the guard is not authenticating", 500, true, "认证未完成，请重试。"},
    };
    // Held back from here on, so that each case can send its own code while the screen waits.
    store.complianceAnswer.reset();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PressLogin();
        fx.Frame();
        ASSERT_TRUE(Login()->waitingCompliance);
        // A pass counts only while the guard is authenticating. Taken out of that phase first, the
        // same 500 that opens the menu elsewhere ends as an unfinished check.
        if (c.guardLeavesAuthentication) Guard()->State.CancelAuthentication();
        store.DeliverCompliance(c.code, "", false);
        EXPECT_EQ(Status(), c.status);
        EXPECT_FALSE(Busy());
        EXPECT_TRUE(ButtonUsable());
        EXPECT_EQ(Guard()->State.Current, Phase::SignedOut);
        EXPECT_EQ(Guard()->Blocker(), nullptr);
        // No refused code may start the way to the menu; staying on the login screen is also what
        // lets the next case press the button again.
        EXPECT_FALSE(Controller()->leavingBoot);
    }
}

}  // namespace
