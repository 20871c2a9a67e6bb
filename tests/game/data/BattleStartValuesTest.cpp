/*
 * Checks how the JSON text of a scene becomes the start values of a battle, and that a faulty
 * scene is refused with a message that helps to find the fault. The tests start from one valid
 * document, change it in memory, turn it back into text and hand it to the parser together with
 * the shipped resources and a scene name for messages. Good values are read from the result and
 * then copied into the game data; bad ones must end in a DataError. The table of faults drives one
 * parameterised test, so a new rule needs only a new row.
 */
#include "game/data/BattleStartValues.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/resources/Resources.h"
#include "game/GameConfig.h"
#include "game/data/DataError.h"

namespace game {
namespace {

// The shipped assets: the lists a scene names by path are read from there.
const engine::Resources& Shipped() {
    // Built on the first call and then shared by the tests, which can only read it.
    static const engine::Resources shipped(GameConfig());
    return shipped;
}

using ::testing::HasSubstr;
using nlohmann::json;

// A valid scene document with its lists given inline.
json ValidScene() {
    // Builds a new document on each call, so a test may spoil its own freely. It has to satisfy
    // every rule of the parser: otherwise the faulty scenes would fail for a reason other than
    // their own.
    json guides = json::array();
    for (int k = 0; k < 8; ++k) guides.push_back({{"name", "地块"}, {"number", 0}, {"englishName", "Block"}});
    json wonders = json::array();
    for (int i = 0; i < 100; ++i) wonders.push_back({{"name", "奇观"}, {"english", "Wonder"}});
    // The values depend on each other. Where a limit is set, the low must be below it, as 1 is
    // below 2; a limit of 0 goes with a low of 1 without complaint. The first weight is 0 and the
    // weights have a sum above 0. The empty list is spelt json::array(), as empty braces would not
    // give an array.
    return {
        {"food", 12}, {"rock", 3}, {"culture", 0}, {"foodCost", 1}, {"speed", 1}, {"hightLimit", 5}, {"wideLimit", 5},
        {"datas",
         {{"limits", {0, 2, 2, 2, 0, 0, 0, 0}},
          {"lows", {0, 1, 1, 1, 1, 1, 1, 1}},
          {"gailv", {0, 4, 5, 3, 0, 1, 0, 0}},
          {"nextTechNeed", 6},
          {"unlockTechs", json::array()},
          {"skillCounts", {0, 0, 0}}}},
        {"skillNumbers", {0}},
        {"ageturns", {120, 70, 50, 70, 90, 30, 200}},
        {"heroMode",
         {{"food", 20},
          {"rock", 8},
          {"foodCost", 2},
          {"nextTechNeed", 15},
          {"numbers", {4, 7, 10, 13, 20}},
          {"cultureNumbers", {3, 6, 9, 12, 18}}}},
        {"blockGuides", guides},
        {"wonderNames", wonders},
    };
}

TEST(BattleStartValues, AValidSceneIsReadFieldByFieldAndGivesDatasItsValues) {
    json scene = ValidScene();
    // One entry inside the guides and the last of the wonders are made different from the rest, so
    // that a list read in the wrong order or cut short shows up.
    scene["blockGuides"][4]["name"] = "奇观";
    scene["wonderNames"][99]["english"] = "Last";
    BattleStartValues v = BattleStartValues::Parse(Shipped(), scene.dump(), "Scenes/Test");

    EXPECT_EQ(v.food, 12);
    EXPECT_EQ(v.rock, 3);
    EXPECT_EQ(v.foodCost, 1);
    EXPECT_EQ(v.speed, 1);
    EXPECT_EQ(v.ageturns, (std::vector<int>{120, 70, 50, 70, 90, 30, 200}));
    EXPECT_EQ(v.skillNumbers, (std::vector<int>{0}));
    EXPECT_EQ(v.heroMode.food, 20);
    EXPECT_EQ(v.heroMode.rock, 8);
    EXPECT_EQ(v.heroMode.foodCost, 2);
    EXPECT_EQ(v.heroMode.nextTechNeed, 15);
    EXPECT_EQ(v.heroMode.numbers, (std::vector<int>{4, 7, 10, 13, 20}));
    EXPECT_EQ(v.heroMode.cultureNumbers, (std::vector<int>{3, 6, 9, 12, 18}));

    Datas d;
    // A value set beforehand shows that ApplyTo() writes only the start values into an existing
    // Datas and does not reset the rest.
    d.nowTech = 9;  // progress is not a start value and stays as it is
    v.ApplyTo(d);
    EXPECT_EQ(d.limits, (std::vector<int>{0, 2, 2, 2, 0, 0, 0, 0}));
    EXPECT_EQ(d.lows, (std::vector<int>{0, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(d.gailv, (std::vector<int>{0, 4, 5, 3, 0, 1, 0, 0}));
    EXPECT_EQ(d.nextTechNeed, 6);
    EXPECT_TRUE(d.unlockTechs.empty());
    EXPECT_EQ(d.skillCounts, (std::vector<int>{0, 0, 0}));
    // The sizes are asserted, not just expected, because the lines after them index into the
    // lists.
    ASSERT_EQ(d.blockGuides.size(), 8u);
    EXPECT_EQ(d.blockGuides[4].name, "奇观");
    ASSERT_EQ(d.wonderNames.size(), 100u);
    EXPECT_EQ(d.wonderNames[99].english, "Last");
    EXPECT_EQ(d.nowTech, 9);
}

// Levels count from 1, so industry at level 4 reads numbers[3] = 13. Culture has its own list and
// the other kinds tried here share numbers. Outside levels 1 to 5 the fallback comes back: culture
// at level 0 with fallback 9 gives 9, which tells the fallback apart from the level.
TEST(BattleStartValues, AHeroModeNumberComesFromTheListOfTheKindAndALevelOutsideItKeepsItsOwn) {
    BattleStartValues v = BattleStartValues::Parse(Shipped(), ValidScene().dump(), "Scenes/Test");
    const struct {
        BlockKind kind;
        int level, fallback, number;
    } cases[] = {
        {BlockKind::Food, 1, 1, 4},     {BlockKind::Industry, 4, 4, 13}, {BlockKind::Food, 5, 5, 20},
        {BlockKind::Culture, 1, 1, 3},  {BlockKind::Culture, 5, 5, 18},  {BlockKind::Beast, 2, 2, 7},
        {BlockKind::Food, 6, 6, 6},     {BlockKind::Culture, 0, 9, 9},   {BlockKind::Wonder, 40, 40, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.kind << " level " << c.level);
        EXPECT_EQ(v.heroMode.Number(c.kind, c.level, c.fallback), c.number);
    }
}

// One fault: spoil changes a valid scene in place, and messagePart is text that the error must
// contain. The name also becomes part of the test's name, so it must be unique and made of
// letters, digits or underscores.
struct BadScene {
    const char* name;
    std::function<void(json&)> spoil;
    const char* messagePart;
};
// GoogleTest finds this by the type's namespace and prints the name in place of the raw bytes of
// the struct.
void PrintTo(const BadScene& s, std::ostream* os) { *os << s.name; }

// Each row breaks one thing, often right at the edge of a rule: a low of 2 under a limit of 2
// fails because it must be smaller, and numbers[3] = 3 fails because level 4 needs at least 4. A
// longer messagePart pins the rule that fired; a bare field name only pins that the message
// mentions the field.
const BadScene kBadScenes[] = {
    {"MissingFood", [](json& s) { s.erase("food"); }, "缺少 food"},
    {"FoodAsText", [](json& s) { s["food"] = "12"; }, "food 必须是整数"},
    {"NegativeFood", [](json& s) { s["food"] = -1; }, "不能为负数"},
    {"SpeedZero", [](json& s) { s["speed"] = 0; }, "speed"},
    {"RegionNotFiveByFive", [](json& s) { s["wideLimit"] = 10; }, "必须是 5"},
    {"SevenLimits", [](json& s) { s["datas"]["limits"].erase(7); }, "各有 8 项"},
    {"WeightAsFraction", [](json& s) { s["datas"]["gailv"][2] = 1.5; }, "gailv[2] 必须是整数"},
    {"NegativeWeight", [](json& s) { s["datas"]["gailv"][5] = -1; }, "gailv 不能有负数"},
    {"EmptyCellsInThePool", [](json& s) { s["datas"]["gailv"][0] = 1; }, "gailv[0]"},
    {"NoWeightAtAll", [](json& s) { s["datas"]["gailv"] = {0, 0, 0, 0, 0, 0, 0, 0}; }, "总和"},
    {"LowAtTheCap", [](json& s) { s["datas"]["lows"][2] = 2; }, "小于 limits"},
    {"CapAboveSix", [](json& s) { s["datas"]["limits"][1] = 7; }, "不能超过 6"},
    {"BeastLevelZero", [](json& s) { s["datas"]["lows"][5] = 0; }, "野兽、战争、核弹"},
    {"NoFirstNeed", [](json& s) { s["datas"]["nextTechNeed"] = 0; }, "nextTechNeed"},
    {"DatasNotAnObject", [](json& s) { s["datas"] = json::array(); }, "datas 必须是对象"},
    {"NoStartingSkill", [](json& s) { s["skillNumbers"] = {1}; }, "必须包含技能 0"},
    {"SixEras", [](json& s) { s["ageturns"].erase(6); }, "ageturns"},
    {"AnEraOfNoTurns", [](json& s) { s["ageturns"][3] = 0; }, "ageturns"},
    {"MissingHeroMode", [](json& s) { s.erase("heroMode"); }, "缺少 heroMode"},
    {"MissingHeroNumbers", [](json& s) { s["heroMode"].erase("numbers"); }, "缺少 numbers"},
    {"FourHeroNumbers", [](json& s) { s["heroMode"]["numbers"].erase(4); }, "各有 5 项"},
    {"SixCultureNumbers", [](json& s) { s["heroMode"]["cultureNumbers"].push_back(21); }, "各有 5 项"},
    {"HeroNumberBelowItsLevel", [](json& s) { s["heroMode"]["numbers"][3] = 3; }, "不小于它的等级"},
    {"HeroNumberAsText", [](json& s) { s["heroMode"]["cultureNumbers"][0] = "4"; }, "cultureNumbers[0] 必须是整数"},
    {"SevenGuides", [](json& s) { s["blockGuides"].erase(7); }, "blockGuides 必须有 8 项"},
    {"GuideNameAsNumber", [](json& s) { s["blockGuides"][3]["name"] = 3; }, "blockGuides 第 3 项的 name 必须是字符串"},
    {"NinetyNineWonders", [](json& s) { s["wonderNames"].erase(99); }, "至少需要 100 项"},
    {"ListResourceMissing", [](json& s) { s["wonderNames"] = "Json/no-such-list"; }, "Json/no-such-list"},
    {"ListOfWrongType", [](json& s) { s["blockGuides"] = 8; }, "资源路径或数组"},
    {"NotAnObject", [](json& s) { s = json::array(); }, "必须是 JSON 对象"},
};

class BattleStartValuesBadScene : public ::testing::TestWithParam<BadScene> {};

TEST_P(BattleStartValuesBadScene, IsRejectedWithAMessageNamingTheFileAndTheProblem) {
    json scene = ValidScene();
    GetParam().spoil(scene);
    // Only DataError is caught. An exception of another type leaves the test body and is reported
    // as a failure, so the parser must not let errors of the JSON library through.
    try {
        BattleStartValues::Parse(Shipped(), scene.dump(), "Scenes/Test");
        FAIL() << "the spoilt scene was accepted";
    } catch (const DataError& e) {
        EXPECT_THAT(e.what(), ::testing::StartsWith("[StartValues] Scenes/Test"));
        EXPECT_THAT(e.what(), HasSubstr(GetParam().messagePart));
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, BattleStartValuesBadScene, ::testing::ValuesIn(kBadScenes),
                         [](const auto& info) { return std::string(info.param.name); });

// The two faults are told apart by kind: text cut off after a comma is a JsonReader error, a scene
// that cannot be found is an InvalidOperation error that names its path.
TEST(BattleStartValues, TextThatIsNotJsonOrAFileThatIsMissingIsAnError) {
    try {
        BattleStartValues::Parse(Shipped(), "{\"food\": 12,", "Scenes/Test");
        FAIL();
    } catch (const DataError& e) {
        EXPECT_EQ(e.kind(), DataError::Kind::JsonReader);
        EXPECT_THAT(e.what(), HasSubstr("不是有效的 JSON"));
    }
    try {
        BattleStartValues::Load(Shipped(), "Scenes/NoSuchScene");
        FAIL();
    } catch (const DataError& e) {
        EXPECT_EQ(e.kind(), DataError::Kind::InvalidOperation);
        EXPECT_THAT(e.what(), HasSubstr("Scenes/NoSuchScene"));
    }
}

}  // namespace
}  // namespace game
