/*
 * Runs script steps for the store against the real scenes and a scripted store. The first test
 * plays a whole demo script and then reads the JSON dumps it wrote, comparing the scene, session
 * phase and message at each stage. The second feeds single faulty steps to the runner and checks
 * that each is refused with a useful reason and leaves the store's answers alone.
 */
#include "game/store/StoreScriptSteps.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/driver/ScriptRunner.h"
#include "tests/game/store/SessionFixture.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The scenes come in as a base class, so fx, services and store are direct members here.
// GoogleTest builds a new object for each test, which gives each one its own engine and store.
class StoreScriptStepsTest : public ::testing::Test, public session_test::SessionScenes {
protected:
    void SetUp() override {
        out = fs::temp_directory_path() / ("epochs-session-" + std::to_string(getpid()));
        // Clears what an earlier run may have left, so a dump that is read must come from this
        // run.
        fs::remove_all(out);
    }
    void TearDown() override { fs::remove_all(out); }
    // The runner must have written the file already; a missing or broken one makes json::parse
    // throw, which fails the test.
    json Dump(const std::string& name) {
        std::ifstream in(out / name);
        return json::parse(in);
    }
    fs::path out;
};

TEST_F(StoreScriptStepsTest, TheSessionDemoRunsFromTheSplashToTheForcedReturnWithItsMessage) {
    // The demo's player has read the first-game guide, as scripts/demo-session.sh stores it.
    fs::create_directories(out);
    // Set before the script runs, so the battle does not open with the guide and the demo's moves
    // can be played.
    services.prefs.SetInt("finishGuide", 1);
    engine::ScriptRunner runner(fx.engine, fx.platform, out.string());
    // The store's steps are not built into the runner, so they have to be registered before a
    // script that uses them is run.
    game::StoreScriptSteps::Register(runner, &store);
    std::string error;
    // Ends the test here on failure, because the checks below read files that only a completed
    // script is sure to have written.
    ASSERT_TRUE(runner.RunFile(std::string(EPOCHS_SOURCE_DIR) + "/scripts/demo-session.json", error)) << error;

    json splash = Dump("01-splash.json")["state"];
    EXPECT_TRUE(splash["splashShown"]);
    EXPECT_FALSE(splash["loginShown"]);
    json busy = Dump("02-login-busy.json")["state"];
    EXPECT_EQ(busy["status"], "正在登录…");
    EXPECT_TRUE(busy["busy"]);
    EXPECT_EQ(busy["session"]["phase"], "Authenticating");
    EXPECT_EQ(Dump("03-waiting-compliance.json")["state"]["status"], "正在认证，请完成认证窗口中的操作…");
    EXPECT_EQ(Dump("04-passed.json")["state"]["session"]["phase"], "Playing");
    EXPECT_EQ(Dump("05-menu.json")["scene"], "Menu");
    json battle = Dump("06-battle.json");
    EXPECT_EQ(battle["scene"], "SampleScene");
    EXPECT_EQ(battle["state"]["calendar"]["turn"], 2) << "both moves were played";
    // This dump is taken between the stop and the scene change: time is at 0 and the blocker is
    // up. The next one shows both undone in the boot scene, so neither carries over into the new
    // session.
    json frozen = Dump("07-frozen.json");
    EXPECT_EQ(frozen["timeScale"], 0);
    EXPECT_TRUE(frozen["state"]["session"]["blocker"]);
    EXPECT_EQ(frozen["state"]["session"]["phase"], "ReturningToLogin");
    json again = Dump("08-boot-again.json");
    EXPECT_EQ(again["scene"], "boot");
    EXPECT_EQ(again["timeScale"], 1);
    EXPECT_EQ(again["state"]["session"]["phase"], "SignedOut");
    EXPECT_FALSE(again["state"]["session"]["blocker"]);
    json message = Dump("09-login-message.json")["state"];
    EXPECT_TRUE(message["loginShown"]);
    EXPECT_EQ(message["status"], "当前可游玩时长已用完。");
    // The counters cover the whole run, so one forced return must have left the compliance session
    // and logged out exactly once.
    EXPECT_EQ(store.exitComplianceCalls, 1);
    EXPECT_EQ(store.logoutCalls, 1);
    EXPECT_EQ(store.initializeCalls, 1) << "the second boot does not start the store again";
}

TEST_F(StoreScriptStepsTest, BadStoreStepsSayWhatIsWrong) {
    engine::ScriptRunner runner(fx.engine, fx.platform, out.string());
    game::StoreScriptSteps::Register(runner, &store);
    // reason is part of the expected error, usually the name of the faulty member in its quotes.
    // The first step is well formed and fails only because no login is pending.
    struct Case {
        const char* step;
        const char* reason;
    } cases[] = {
        {R"({"do": "settleLogin"})", "no login is waiting"},
        {R"({"do": "settleLogin", "result": "maybe"})", "\"result\""},
        {R"({"do": "compliance"})", "needs \"code\""},
        {R"({"do": "compliance", "code": 500, "thread": "gpu"})", "\"thread\""},
        {R"({"do": "storeAnswers", "login": 3})", "\"login\""},
        {R"({"do": "storeAnswers", "compliance": "later"})", "\"compliance\""},
        {R"({"do": "storeAnswers", "loginDelay": 0})", "\"loginDelay\""},
    };
    // Each step is run alone as a list of one, so its error cannot come from another step.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        std::string error;
        EXPECT_FALSE(runner.Run(json::array({json::parse(c.step)}), error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    // A refused step changes none of the answers.
    std::string error;
    // "hold" is a valid login answer but "x" is not one for compliance. The login answer still
    // being set shows that the valid half was not applied before the other was refused.
    EXPECT_FALSE(runner.Run(json::parse(R"([{"do": "storeAnswers", "login": "hold", "compliance": "x"}])"), error));
    EXPECT_TRUE(store.loginAnswer.has_value());

    engine::ScriptRunner local(fx.engine, fx.platform, out.string());
    // Registered without a scripted store, the same step that has a valid code must fail with an
    // error that says what is needed.
    game::StoreScriptSteps::Register(local, nullptr);
    EXPECT_FALSE(local.Run(json::parse(R"([{"do": "compliance", "code": 500}])"), error));
    EXPECT_NE(error.find("scripted store"), std::string::npos) << error;
}

}  // namespace
