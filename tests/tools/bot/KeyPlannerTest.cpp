// The bot's decisions as keys: the pure translations (cursor walks, the
// keyboard highlight), then the keys played into the real game on the
// headless engine, from the splash through the login, the menu and the
// first-game guide into a battle, with every planned move checked in the game
// while the block is held and once it is dropped.
#include "tools/bot/KeyPlanner.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/KeyCode.h"
#include "engine/prefs/PrefStore.h"
#include "game/GameServices.h"
#include "game/scenes/BootScene.h"
#include "game/scenes/SceneRegistry.h"
#include "game/store/ScriptedStore.h"
#include "support/HeadlessFixture.h"
#include "support/TempFolder.h"

namespace {

using bot::KeyPlan;
using bot::KeyPlanner;
using nlohmann::json;
using Keys = std::vector<std::string>;

TEST(KeyPlannerTest, TheCursorWalksFromWhereItStands) {
    struct Case {
        const char* name;
        json cursor;
        int wide, high, x, y;
        Keys keys;
    } cases[] = {
        {"a hidden cursor comes up in the middle first", {{"shown", false}, {"x", 0}, {"y", 0}}, 5, 5, 0, 4,
         {"Up", "Left", "Left", "Up", "Up"}},
        {"a hidden cursor on a wide region", {{"shown", false}, {"x", 4}, {"y", 4}}, 10, 5, 9, 2,
         {"Up", "Right", "Right", "Right", "Right", "Right"}},
        {"a shown cursor goes straight", {{"shown", true}, {"x", 4}, {"y", 0}}, 5, 5, 1, 3,
         {"Left", "Left", "Left", "Up", "Up", "Up"}},
        {"already there", {{"shown", true}, {"x", 3}, {"y", 1}}, 5, 5, 3, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KeyPlanner::CursorPath(c.cursor, c.wide, c.high, c.x, c.y), c.keys);
    }
    // A move: to the block, Space, from the block to the drop, Space.
    EXPECT_EQ(KeyPlanner::MoveKeys({{"shown", true}, {"x", 2}, {"y", 2}}, 5, 5, {1, 2, 1, 1}),
              (Keys{"Left", "space", "Down", "space"}));
    // A skill: its digit (which brings a hidden cursor up with it), the walk, Space.
    EXPECT_EQ(KeyPlanner::SkillKeys({{"shown", false}, {"x", 0}, {"y", 0}}, 5, 5, {9, 1, 2, 0}),
              (Keys{"0", "Down", "Down", "space"}));
    EXPECT_EQ(KeyPlanner::SkillKeys({{"shown", true}, {"x", 4}, {"y", 4}}, 5, 5, {0, 1, 4, 3}),
              (Keys{"1", "Down", "space"}));
    EXPECT_EQ(KeyPlanner::SkillKey(8), "9");
    EXPECT_EQ(KeyPlanner::SkillKey(10), "") << "no digit is left for an eleventh well";
}

TEST(KeyPlannerTest, TheControllerPressesTheButtonsOfTheKeysActions) {
    // Wells 0 and 3 hold skills, 1 and 2 are empty: the fourth well is the second held one.
    const json state = {{"skills",
                         {{"slots",
                           {{{"slot", 0}, {"shown", true}},
                            {{"slot", 1}, {"shown", false}},
                            {{"slot", 2}, {"shown", false}},
                            {{"slot", 3}, {"shown", true}}}}}}};
    KeyPlan move;
    move.keys = {"Up", "Left", "space", "Down", "Right", "space", "Return", "Escape", "c"};
    EXPECT_EQ(KeyPlanner::Buttons(move, state),
              (Keys{"dpup", "dpleft", "a", "dpdown", "dpright", "a", "a", "b", "x"}));
    KeyPlan skill;
    skill.skill = bot::SkillUse{3, 7, 1, 1};
    skill.keys = {KeyPlanner::SkillKey(3), "Left", "space"};
    EXPECT_EQ(KeyPlanner::Buttons(skill, state), (Keys{"rightshoulder", "rightshoulder", "dpleft", "a"}));
    skill.skill->well = 0;
    skill.keys[0] = KeyPlanner::SkillKey(0);
    EXPECT_EQ(KeyPlanner::Buttons(skill, state)[0], "rightshoulder");
    EXPECT_EQ(KeyPlanner::Buttons(skill, state).size(), 3u) << "the first held well takes one press";
    KeyPlan digit;
    digit.keys = {"4"};  // a digit that is not the plan's skill
    EXPECT_THROW(KeyPlanner::Buttons(digit, state), std::invalid_argument);
}

TEST(KeyPlannerTest, TheHighlightStepsForwardOntoTheChoice) {
    const json choices = {"Card0", "Card1", "Card2", "Close"};
    struct Case {
        const char* name;
        json focus;
        int target;
        int steps;
    } cases[] = {
        {"from none the first step takes the first", nullptr, 0, 1},
        {"from none to the third", nullptr, 2, 3},
        {"on it already", "Card1", 1, 0},
        {"forward", "Card0", 2, 2},
        {"round the end", "Close", 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KeyPlanner::FocusPath({{"focus", c.focus}, {"choices", choices}}, c.target, "Right"),
                  Keys(c.steps, "Right"));
    }
}

// The real game from the splash on a scripted store, with preferences of its
// own: a first start, so the first-game guide is up in the battle.
// Played by the keys the bot plans, or by the controller's buttons that do the same.
enum class Device { Keys, Controller };

class KeyPlannerGameTest : public ::testing::TestWithParam<Device> {
protected:
    void SetUp() override {
        fx.engine.SetDrawing(false);
        engine::Log::SetQuiet(true);
        game::SceneRegistry::RegisterAll(fx.engine, services);
        game::BootScene::Register(fx.engine, services, store);
    }
    void TearDown() override { engine::Log::SetQuiet(false); }
    void Press(const std::string& name) {
        if (GetParam() == Device::Controller) {
            engine::ControllerButton button = engine::ControllerButtonFromName(name);
            ASSERT_NE(button, engine::ControllerButton::Unknown) << name;
            fx.Button(button);
            return;
        }
        engine::KeyCode key = engine::KeyFromName(name);
        ASSERT_NE(key, engine::KeyCode::Unknown) << name;
        fx.Key(key);
    }
    // What the player presses for plan on the state it was made for.
    std::vector<std::string> Presses(const KeyPlan& plan, const json& state) const {
        return GetParam() == Device::Controller ? KeyPlanner::Buttons(plan, state) : plan.keys;
    }
    json State() const { return fx.engine.DumpState()["state"]; }

    testing_support::TempFolder folder{"epochs-botkeys"};
    engine::PrefStore prefs{folder.File("prefs.json")};
    game::GameServices services{prefs};  // outlives the engine below
    testing_support::HeadlessFixture fx;
    game::ScriptedStore store{fx.engine.mainThread()};
};

TEST_P(KeyPlannerGameTest, FromTheSplashToTechnologiesByTheKeysTheBotPlans) {
    constexpr uint64_t kSeed = 1;
    constexpr int kTurns = 60;  // enough for the first technologies on Easy
    constexpr int kFrameBudget = 40000;
    fx.engine.LoadSceneNow("boot");
    fx.Frame();
    int moves = 0, guidePages = 0, techs = 0, skills = 0;
    int firstTurn = -1;
    for (int frame = 0; frame < kFrameBudget; ++frame) {
        json dump = fx.engine.DumpState();
        if (dump["scene"] == "SampleScene" && dump["state"]["calendar"]["turn"] >= kTurns) break;
        KeyPlan plan = KeyPlanner::Next(dump, {kSeed});
        ASSERT_NE(plan.kind, KeyPlan::Kind::Lost) << plan.what;
        ASSERT_NE(plan.kind, KeyPlan::Kind::Won) << "not in so few turns";
        if (plan.kind == KeyPlan::Kind::Wait) {
            fx.Frame();
            continue;
        }
        const std::vector<std::string> presses = Presses(plan, dump["state"]);
        if (plan.what == "guide page") ++guidePages;
        if (firstTurn < 0 && dump["scene"] == "SampleScene") firstTurn = dump["state"]["calendar"]["turn"].get<int>();
        if (plan.what.rfind("technology ", 0) == 0 && plan.what != "technology panel opened") ++techs;
        if (plan.skill) {
            // A skill: taken by its digit and carried by the cursor; the drop is paid for or counted.
            SCOPED_TRACE(plan.what);
            const bot::SkillUse use = *plan.skill;
            const json before = dump["state"];
            for (size_t i = 0; i + 1 < presses.size(); ++i) Press(presses[i]);
            json held = State();
            ASSERT_EQ(held["skills"]["ghost"]["shown"], true);
            ASSERT_EQ(held["skills"]["ghost"]["number"], use.number) << "the planned skill is taken";
            ASSERT_EQ(held["cursor"]["x"], use.x);
            ASSERT_EQ(held["cursor"]["y"], use.y);
            Press(presses.back());
            json after = State();
            const json& well = before["skills"]["slots"][use.well];
            EXPECT_TRUE(after["rock"] < before["rock"] || after["skills"]["slots"][use.well]["count"] > well["count"])
                << "the drop is taken";
            EXPECT_EQ(after["drag"]["dragging"], false);
            ++skills;
            continue;
        }
        if (!plan.move) {
            for (const std::string& k : presses) Press(k);
            continue;
        }
        // A move: every key but the last one, and the planned block is held over the planned cell.
        SCOPED_TRACE(plan.what);
        const bot::Move m = *plan.move;
        const json before = dump["state"];
        const int turn = before["calendar"]["turn"].get<int>();
        for (size_t i = 0; i + 1 < presses.size(); ++i) Press(presses[i]);
        json held = State();
        ASSERT_EQ(held["cursor"]["holding"], true);
        ASSERT_EQ(held["movingBlock"], json({m.fromX, m.fromY})) << "the planned block is picked up";
        ASSERT_EQ(held["cursor"]["x"], m.toX);
        ASSERT_EQ(held["cursor"]["y"], m.toY);
        Press(presses.back());
        json after = State();
        EXPECT_EQ(after["calendar"]["turn"], turn + 1) << "the drop is taken and the turn passes";
        EXPECT_EQ(after["drag"]["dragging"], false);
        // Unless it combined at once, the block stands where it was dropped.
        bot::BoardModel model = bot::BoardModel::FromDump(before);
        if (model.Apply(m).combines == 0) {
            const json& from = before["cells"][m.fromX + 10 * m.fromY];
            const json& to = after["cells"][m.toX + 10 * m.toY];
            for (const char* field : {"kind", "level", "land"}) EXPECT_EQ(to[field], from[field]) << field;
        }
        ++moves;
    }
    json state = State();
    ASSERT_EQ(fx.engine.DumpState()["scene"], "SampleScene");
    EXPECT_GE(state["calendar"]["turn"].get<int>(), kTurns) << "the game went on to the end of the test";
    EXPECT_EQ(moves, state["calendar"]["turn"].get<int>() - firstTurn) << "every turn was a planned move";
    EXPECT_GE(skills, 1);
    EXPECT_EQ(guidePages, 6) << "the first-game guide is read by keys, page by page";
    EXPECT_GE(techs, 1);
    EXPECT_EQ(state["datas"]["nowTech"].get<int>(), techs) << "each card chosen by keys is taken";
    EXPECT_EQ(state["difficulty"], 1) << "Easy";
    EXPECT_EQ(state["hard"], 0) << "a normal game";
    EXPECT_EQ(fx.engine.input().PointerEventCount(), 0) << "no pointer event at all";
    if (GetParam() == Device::Controller) {
        EXPECT_EQ(fx.engine.input().KeyPressCount(), 0) << "no key either";
        EXPECT_GT(fx.engine.input().ControllerPressCount(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, KeyPlannerGameTest, ::testing::Values(Device::Keys, Device::Controller),
                         [](const ::testing::TestParamInfo<Device>& info) {
                             return info.param == Device::Keys ? std::string("Keys") : std::string("Controller");
                         });

}  // namespace
