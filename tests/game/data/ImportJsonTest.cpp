/*
 * Checks how ImportJson turns four JSON texts (technologies, skills, eras and heroes) into the
 * tables of a Datas, and that a refused load leaves the tables it found untouched. Complete texts
 * are built once from short heads plus padded rows, and tests swap in or edit a damaged one before
 * handing the set to a loader. Failures are observed in two ways: ImportAll throws a DataError,
 * while Awake catches it and leaves the message and file name to be queried. One parameterized
 * suite covers unreadable or misnumbered texts, another covers readable tables that do not fit the
 * game or its start values.
 */
#include "game/data/ImportJson.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "support/TempFolder.h"

#include <nlohmann/json.hpp>

namespace game {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Small, valid tables: the first rows written out, the rest of the rows the
// game needs (technologies 0-41, skills 0-16, eras 0-6, heroes 0-24) added
// by Complete().
const char* kTechHead = R"([{"name":"起源","number":0,"age":-1},
  {"name":"农业","number":1,"culture":4,"discription":"粮食","age":0,"englishName":"Agriculture","englishDis":"Food","icon":"x"}])";
// hardCost is absent here, and the complete-load test relies on that to see an omitted integer key
// read as 0.
const char* kSkillHead = R"([{"name":"开垦","number":0,"cost1":2,"cost2":3,"cost3":4,"cost4":5,"english":"Cultivate"}])";
const char* kAgeHead = R"([{"name":"远古","number":0,"englishName":"Ancient"}])";
// Row 1 holds nothing but its number, so the complete-load test can use its endAge and englishDis
// as examples of omitted keys.
const char* kHeroHead = R"([{"number":0,"startAge":0,"endAge":7},{"number":1},{"number":2,"name":"巧匠"}])";

// Counts are the highest index plus one: 42 rows are numbered 0 to 41, so kVictory is the last
// technology, and kLastEra is the last of seven eras. The expected messages below spell these
// numbers out as text and have to change together with them.
constexpr int kTechRows = 42, kSkillRows = 17, kEraRows = 7, kHeroRows = 25;
constexpr int kVictory = 41, kLastEra = 6;

// Technologies 2-40 go round eras 0-5; the victory technology is alone in the last era.
int PaddedTechAge(int n) { return n == kVictory ? kLastEra : n % kLastEra; }

// Keeps the head rows and pads from the table's own size, so each added number equals its array
// index, as the loader demands. The technology head has two rows, so padding starts at n = 2 with
// age 2 % 6 = 2; the hero head has three, so it starts at 3.
nlohmann::json Complete(const char* head, int rows, bool tech) {
    nlohmann::json table = nlohmann::json::parse(head);
    for (int n = static_cast<int>(table.size()); n < rows; ++n) {
        nlohmann::json row = {{"number", n}};
        // An omitted age reads as 0, which would put the padded technologies, the victory one
        // included, into era 0 and get the table refused for its empty eras.
        if (tech) row["age"] = PaddedTechAge(n);
        table.push_back(row);
    }
    return table;
}

// Serialized once before the tests run and shared as constants; tests that need damage work on
// their own copy or parsed table.
const std::string kTech = Complete(kTechHead, kTechRows, true).dump();
const std::string kSkill = Complete(kSkillHead, kSkillRows, false).dump();
const std::string kAge = Complete(kAgeHead, kEraRows, false).dump();
const std::string kHero = Complete(kHeroHead, kHeroRows, false).dump();

// Collects log lines for as long as it lives, replacing the log's global capture. Declare it
// before the loader runs, or the lines are missed.
struct CapturedLog {
    CapturedLog() {
        // The callback holds a pointer to this object, so a copy would not receive lines of its
        // own. Anything that is not an Error lands in infos.
        engine::Log::SetCapture([this](engine::LogLevel level, const std::string& line) {
            (level == engine::LogLevel::Error ? errors : infos).push_back(line);
        });
    }
    // Without this reset the log would keep calling into a destroyed object in later tests.
    ~CapturedLog() { engine::Log::SetCapture(nullptr); }
    std::vector<std::string> infos, errors;
};

// Datas as the scene leaves it before the loader runs: one marked row per table.
Datas SceneDatas() {
    // The name "scene" is the mark ExpectSceneTablesKept looks for, so the two functions must
    // agree on it.
    Datas d;
    d.newTechjsons.resize(1);
    d.newTechjsons[0].name = "scene";
    d.skilljsons.resize(1);
    d.skilljsons[0].name = "scene";
    d.ages.resize(1);
    d.ages[0].name = "scene";
    d.heroJsons.resize(1);
    d.heroJsons[0].name = "scene";
    return d;
}

// Both the size and the mark are checked: a wrong size shows rows added or lost, a wrong name
// shows a replaced row.
void ExpectSceneTablesKept(const Datas& d) {
    // The size assertions guard the [0] accesses. A failed one leaves this helper but not the
    // calling test, which carries on with its next line.
    ASSERT_EQ(d.newTechjsons.size(), 1u);
    EXPECT_EQ(d.newTechjsons[0].name, "scene");
    ASSERT_EQ(d.skilljsons.size(), 1u);
    EXPECT_EQ(d.skilljsons[0].name, "scene");
    ASSERT_EQ(d.ages.size(), 1u);
    EXPECT_EQ(d.ages[0].name, "scene");
    ASSERT_EQ(d.heroJsons.size(), 1u);
    EXPECT_EQ(d.heroJsons[0].name, "scene");
}

// Supplies all four texts directly, so no resources are needed. The loader keeps a pointer to d,
// which therefore has to outlive it.
ImportJson LoaderWith(Datas& d, const std::string& tech, const std::string& skill, const std::string& age,
                      const std::string& hero) {
    ImportJson loader;
    loader.datas = &d;
    loader.newTechJson = tech;
    loader.skillJson = skill;
    loader.ageJson = age;
    loader.heroJson = hero;
    return loader;
}

TEST(ImportJson, ACompleteLoadInstallsAllFourTablesAndLogsTheirSizes) {
    CapturedLog log;
    Datas d = SceneDatas();
    ImportJson loader = LoaderWith(d, kTech, kSkill, kAge, kHero);
    loader.Awake();

    // An assertion rather than an expectation, because the checks below index into tables that a
    // failed load would leave with one row.
    ASSERT_TRUE(loader.LoadedSuccessfully()) << loader.ErrorMessage();
    EXPECT_TRUE(loader.ErrorMessage().empty());
    ASSERT_EQ(d.newTechjsons.size(), size_t(kTechRows));
    ASSERT_EQ(d.skilljsons.size(), size_t(kSkillRows));
    ASSERT_EQ(d.ages.size(), size_t(kEraRows));
    ASSERT_EQ(d.heroJsons.size(), size_t(kHeroRows));

    // Every key lands in its field; an unknown key ("icon") is ignored.
    const NewTechJson& t = d.newTechjsons[1];
    EXPECT_EQ(t.name, "农业");
    EXPECT_EQ(t.number, 1);
    EXPECT_EQ(t.culture, 4);
    EXPECT_EQ(t.discription, "粮食");
    EXPECT_EQ(t.age, 0);
    EXPECT_EQ(t.englishName, "Agriculture");
    EXPECT_EQ(t.englishDis, "Food");
    // Row 0 may lie outside the eras: its -1 has to survive the load as it is, not be rejected or
    // clamped.
    EXPECT_EQ(d.newTechjsons[0].age, -1);
    EXPECT_EQ(d.skilljsons[0].cost4, 5);
    EXPECT_EQ(d.heroJsons[0].endAge, 7);
    // Keys left out leave their fields at 0 or empty.
    EXPECT_EQ(d.heroJsons[1].endAge, 0);
    EXPECT_EQ(d.heroJsons[1].englishDis, "");
    EXPECT_EQ(d.skilljsons[0].hardCost, 0);

    EXPECT_TRUE(log.errors.empty());
    // Comparing the whole vector also proves that a successful load writes exactly one info line,
    // not one per table.
    EXPECT_EQ(log.infos, (std::vector<std::string>{"[ImportJson] 游戏配置加载成功：科技 42，技能 17，时代 7，英雄 25。"}));
}

// One damaged table and the error it must cause; the other three tables stay valid.
struct BadTable {
    const char* name;
    int table;  // 0 newtech, 1 skill, 2 age, 3 hero
    const char* text;
    DataError::Kind kind;
    const char* message;  // the whole message, or its beginning when prefixOnly
    bool prefixOnly;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name in failure output
// instead of the raw bytes of the struct.
void PrintTo(const BadTable& t, std::ostream* os) { *os << t.name; }

// Some kinds are easy to mix up: "[]" and null parse as JSON and count as InvalidData, while an
// empty text is a JsonReader error. A missing number reads as 0, so it is caught at index 1 but
// would pass at index 0. 4294967296 is 2 to the power 32; cut down to 32 bits it would become 0
// and pass as the correct number of row 0, so the range has to be checked before narrowing.
const BadTable kBadTables[] = {
    {"RowsNumbered013", 1, R"([{"number":0},{"number":1},{"number":3}])", DataError::Kind::InvalidData,
     "[ImportJson] skill.json 第 2 项的 number=3，必须与数组下标一致。", false},
    {"FirstRowNotZero", 0, R"([{"number":1}])", DataError::Kind::InvalidData,
     "[ImportJson] newtech.json 第 0 项的 number=1，必须与数组下标一致。", false},
    {"RowWithoutNumber", 3, R"([{"number":0},{"name":"无名"}])", DataError::Kind::InvalidData,
     "[ImportJson] hero.json 第 1 项的 number=0，必须与数组下标一致。", false},
    {"EmptyArray", 2, "[]", DataError::Kind::InvalidData, "[ImportJson] age.json 为空或格式无效。", false},
    {"NullLiteral", 2, "null", DataError::Kind::InvalidData, "[ImportJson] age.json 为空或格式无效。", false},
    {"NullRow", 3, R"([{"number":0},null,{"number":2}])", DataError::Kind::InvalidData,
     "[ImportJson] hero.json 第 1 项为空。", false},
    {"NotJson", 0, R"([{"number":0},)", DataError::Kind::JsonReader, "[ImportJson] newtech.json 不是有效的 JSON：", true},
    {"EmptyText", 1, "", DataError::Kind::JsonReader, "[ImportJson] skill.json 不是有效的 JSON：", true},
    {"ObjectInsteadOfArray", 2, R"({"number":0})", DataError::Kind::JsonReader,
     "[ImportJson] age.json 必须是由对象组成的数组。", false},
    {"RowIsANumber", 3, "[0]", DataError::Kind::JsonReader, "[ImportJson] hero.json 第 0 项必须是对象。", false},
    {"NumberAsString", 0, R"([{"number":"0"}])", DataError::Kind::JsonReader,
     "[ImportJson] newtech.json 第 0 项的 number 必须是整数。", false},
    {"CostAsFraction", 1, R"([{"number":0,"cost2":2.5}])", DataError::Kind::JsonReader,
     "[ImportJson] skill.json 第 0 项的 cost2 必须是整数。", false},
    {"AgeAsNull", 0, R"([{"number":0,"age":null}])", DataError::Kind::JsonReader,
     "[ImportJson] newtech.json 第 0 项的 age 必须是整数。", false},
    {"NameAsNumber", 3, R"([{"number":0,"name":7}])", DataError::Kind::JsonReader,
     "[ImportJson] hero.json 第 0 项的 name 必须是字符串。", false},
    {"NumberBeyond32Bits", 2, R"([{"number":4294967296}])", DataError::Kind::JsonReader,
     "[ImportJson] age.json 第 0 项的 number 超出整数范围。", false},
};

class ImportJsonBadTable : public ::testing::TestWithParam<BadTable> {};

// Runs the same bad set twice, first through ImportAll to see the exception's kind and text, then
// through Awake to see what is stored and logged.
TEST_P(ImportJsonBadTable, FailsWithItsMessageAndInstallsNothing) {
    const BadTable& c = GetParam();
    // The order must match the table index in BadTable: newtech, skill, age, hero.
    std::string texts[4] = {kTech, kSkill, kAge, kHero};
    texts[c.table] = c.text;

    CapturedLog log;
    Datas d = SceneDatas();
    ImportJson loader = LoaderWith(d, texts[0], texts[1], texts[2], texts[3]);

    try {
        loader.ImportAll();
        FAIL() << "ImportAll accepted the table";
    } catch (const DataError& e) {
        EXPECT_EQ(e.kind(), c.kind) << e.KindName();
        // For texts that are not JSON, further detail follows the fixed beginning, so the test
        // does not pin the remainder.
        if (c.prefixOnly)
            EXPECT_THAT(e.what(), StartsWith(c.message));
        else
            EXPECT_EQ(std::string(e.what()), c.message);
    }
    ExpectSceneTablesKept(d);

    // Through the early start step: caught, logged once, nothing installed.
    Datas guarded = SceneDatas();
    // A fresh Datas and loader keep the second run independent of whatever the first attempt left
    // in its loader.
    ImportJson guardedLoader = LoaderWith(guarded, texts[0], texts[1], texts[2], texts[3]);
    guardedLoader.Awake();
    EXPECT_FALSE(guardedLoader.LoadedSuccessfully());
    ExpectSceneTablesKept(guarded);
    // The log has been captured since before ImportAll ran, so a single error also shows that
    // ImportAll throws without logging; the line comes from Awake.
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(log.errors[0], guardedLoader.ErrorMessage());
    // Works for both sorts of case, since a complete message also starts with itself.
    EXPECT_THAT(log.errors[0], StartsWith(c.message));
    EXPECT_TRUE(log.infos.empty());
}

// The generator's result becomes part of the test name, so GoogleTest requires the case names to
// be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Tables, ImportJsonBadTable, ::testing::ValuesIn(kBadTables),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ImportJson, EveryTableIsReadBeforeAnyIsCheckedSoAReadErrorInALaterTableWins) {
    // newtech is misnumbered, hero is not JSON: reading hero fails before
    // the numbering of newtech is ever checked.
    Datas d = SceneDatas();
    ImportJson loader = LoaderWith(d, R"([{"number":5}])", kSkill, kAge, "{oops");

    // Quiet is a global switch on the log, so it is turned back off once the expected error has
    // been reported.
    engine::Log::SetQuiet(true);
    loader.Awake();
    engine::Log::SetQuiet(false);
    EXPECT_THAT(loader.ErrorMessage(), StartsWith("[ImportJson] hero.json 不是有效的 JSON："));
}

TEST(ImportJson, WithoutDatasNothingIsRead) {
    ImportJson loader;
    // A valid table is supplied, yet the error has to be about the missing reference, which shows
    // that check comes before the tables are looked at.
    loader.newTechJson = kTech;
    try {
        loader.ImportAll();
        FAIL();
    } catch (const DataError& e) {
        EXPECT_EQ(e.kind(), DataError::Kind::InvalidOperation);
        EXPECT_EQ(std::string(e.what()), "[ImportJson] World 或 Datas 引用未设置。");
    }
}

// Tables read from a folder of its own.
class ImportJsonFiles : public ::testing::Test {
protected:
    // The Json folder must exist before Write is called, because an ofstream does not create
    // directories and would fail without a word.
    void SetUp() override {
        root = folder.Path();
        std::filesystem::create_directories(root / "Json");
        resources = std::make_unique<engine::Resources>(root.string());
    }
    void Write(const std::string& name, const std::string& text) {
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before a loader opens the file.
        std::ofstream(root / "Json" / (name + ".json")) << text;
    }

    // Declared first and so destroyed last: resources, which reads from this folder, goes before
    // it.
    testing_support::TempFolder folder{"epochs-import"};
    std::filesystem::path root;
    std::unique_ptr<engine::Resources> resources;
};

TEST_F(ImportJsonFiles, ReadsEachTableFromItsResourcePath) {
    Write("newtech", kTech);
    Write("skill", kSkill);
    Write("age", kAge);
    Write("hero", kHero);
    Datas d;
    ImportJson loader;
    loader.datas = &d;
    loader.resources = resources.get();
    engine::Log::SetQuiet(true);
    loader.Awake();
    // Switched back before the assertion, since a failed ASSERT returns from the test at once and
    // would leave the log silent for later tests.
    engine::Log::SetQuiet(false);
    ASSERT_TRUE(loader.LoadedSuccessfully()) << loader.ErrorMessage();
    EXPECT_EQ(d.heroJsons.size(), size_t(kHeroRows));
}

TEST_F(ImportJsonFiles, ATableGivenInTheSceneWinsOverTheFile) {
    Write("newtech", kTech);
    Write("skill", R"([{"number":0,"name":"文件"}])");
    Write("age", kAge);
    Write("hero", kHero);
    Datas d;
    ImportJson loader;
    loader.datas = &d;
    loader.resources = resources.get();
    nlohmann::json sceneSkills = nlohmann::json::parse(kSkill);
    // File and scene text differ in the name of row 0, which tells at the end which of the two was
    // installed.
    sceneSkills[0]["name"] = "场景";
    loader.skillJson = sceneSkills.dump();
    engine::Log::SetQuiet(true);
    loader.Awake();
    engine::Log::SetQuiet(false);
    ASSERT_TRUE(loader.LoadedSuccessfully()) << loader.ErrorMessage();
    EXPECT_EQ(d.skilljsons[0].name, "场景");
}

// Writes three of the four files. The message must name both the table and the resource path that
// was tried.
TEST_F(ImportJsonFiles, AMissingTableNamesItsResourceAndInstallsNothing) {
    Write("newtech", kTech);
    Write("skill", kSkill);
    Write("hero", kHero);
    Datas d = SceneDatas();
    ImportJson loader;
    loader.datas = &d;
    loader.resources = resources.get();
    try {
        loader.ImportAll();
        FAIL();
    } catch (const DataError& e) {
        EXPECT_EQ(e.kind(), DataError::Kind::InvalidOperation);
        EXPECT_THAT(e.what(), StartsWith("[ImportJson] 未设置 age.json"));
        EXPECT_THAT(e.what(), HasSubstr("Json/age"));
    }
    ExpectSceneTablesKept(d);
}

// Tables that parse and are numbered in order, yet cannot make a game.
struct Tables {
    nlohmann::json tech = nlohmann::json::parse(kTech);
    nlohmann::json skill = nlohmann::json::parse(kSkill);
    nlohmann::json age = nlohmann::json::parse(kAge);
    nlohmann::json hero = nlohmann::json::parse(kHero);
    BattleStartValues start;
    Tables() {
        // The path turns up in two forms: messages quote it as it is, while the file reported for
        // a start value error has ".json" added.
        start.resourcePath = "Scenes/Test";
        start.skillNumbers = {0};
        // The loader wants one counter per skill, so a case that adds skill rows must add counters
        // as well.
        start.skillCounts.assign(kSkillRows, 0);
    }
};

// Drops the rows from index rows onward; rows must not exceed the table's size, or the erase would
// start past its end.
void KeepRows(nlohmann::json& table, size_t rows) { table.erase(table.begin() + rows, table.end()); }

struct UnfitTables {
    const char* name;
    std::function<void(Tables&)> damage;
    const char* file;     // the file the player is told about; nullptr when the tables are accepted
    const char* message;  // whole message
};
void PrintTo(const UnfitTables& t, std::ostream* os) { *os << t.name; }

// Sizes are tried one short of the minimum, such as 16 skills where 0 to 16 makes 17. Three
// technologies also leave eras empty, so that case shows the row count is judged first. Moving
// technology 5 to age 99 still leaves 11 and 17 in era 5, so the message is about the row and not
// about an empty era.
const UnfitTables kUnfitTables[] = {
    {"ThreeTechnologies", [](Tables& t) { KeepRows(t.tech, 3); }, "Json/newtech.json",
     "[ImportJson] newtech.json 只有 3 项，游戏需要第 0 到 41 项（第 41 项是胜利科技）。"},
    {"SixteenSkills", [](Tables& t) { KeepRows(t.skill, 16); }, "Json/skill.json",
     "[ImportJson] skill.json 只有 16 项，游戏需要第 0 到 16 项。"},
    {"SixEras", [](Tables& t) { KeepRows(t.age, 6); }, "Json/age.json",
     "[ImportJson] age.json 只有 6 项，游戏需要第 0 到 6 项。"},
    {"TwentyFourHeroes", [](Tables& t) { KeepRows(t.hero, 24); }, "Json/hero.json",
     "[ImportJson] hero.json 只有 24 项，游戏需要第 0 到 24 项。"},
    {"AnEraFarBeyondTheEras", [](Tables& t) { t.tech[5]["age"] = 99; }, "Json/newtech.json",
     "[ImportJson] newtech.json 第 5 项的 age=99，必须在时代 0 到 6 之间。"},
    {"ANegativeEra", [](Tables& t) { t.tech[7]["age"] = -1; }, "Json/newtech.json",
     "[ImportJson] newtech.json 第 7 项的 age=-1，必须在时代 0 到 6 之间。"},
    {"RowZeroOffered", [](Tables& t) { t.tech[0]["age"] = 0; }, "Json/newtech.json",
     "[ImportJson] newtech.json 第 0 项的 age=0：第 0 项不能被选到，age 必须在时代 0 到 6 之外。"},
    {"RowZeroInAnEraButUnlockedFromTheStart",
     [](Tables& t) {
         // The same age as in RowZeroOffered, but accepted here because a technology unlocked from
         // the start is no longer on offer.
         t.tech[0]["age"] = 0;
         t.start.unlockTechs = {0};
     },
     nullptr, nullptr},
    {"AnEraWithoutTechnologies",
     [](Tables& t) {
         // Moves technologies 3, 9, 15, 21, 27, 33 and 39 to era 2. Their ages stay in range, so
         // the empty era is the sole complaint.
         for (auto& row : t.tech)
             if (row["age"] == 3) row["age"] = 2;
     },
     "Json/newtech.json", "[ImportJson] newtech.json 没有时代 3 的科技，游戏会停在这个时代。"},
    {"AnEraEmptiedByTheStartValues",
     [](Tables& t) {
         // Era 4 holds 4, 10, 16, 22, 28, 34 and 40. With all seven unlocked at the start none
         // remains to be chosen, which counts as an empty era although the table itself is sound.
         for (int n = 1; n < kTechRows; ++n)
             if (t.tech[n]["age"] == 4) t.start.unlockTechs.push_back(n);
     },
     "Json/newtech.json", "[ImportJson] newtech.json 没有时代 4 的科技，游戏会停在这个时代。"},
    {"VictoryBeforeTheLastEra",
     [](Tables& t) {
         // Technology 40 takes the victory technology's place in era 6; otherwise that era would
         // be empty and could be reported instead.
         t.tech[40]["age"] = kLastEra;
         t.tech[kVictory]["age"] = 5;
     },
     "Json/newtech.json", "[ImportJson] newtech.json 第 41 项（胜利科技）的 age=5，必须是最后一个时代 6。"},
    {"AStartSkillPastTheSkillTable", [](Tables& t) { t.start.skillNumbers = {0, 17}; }, "Scenes/Test.json",
     "[ImportJson] 开局数值 Scenes/Test 的 skillNumbers 含技能 17，skill.json 只有第 0 到 16 项。"},
    {"AStartTechnologyPastTheTable", [](Tables& t) { t.start.unlockTechs = {3, 42}; }, "Scenes/Test.json",
     "[ImportJson] 开局数值 Scenes/Test 的 unlockTechs 含科技 42，newtech.json 只有第 0 到 41 项。"},
    {"VictoryUnlockedFromTheStart",
     [](Tables& t) {
         // Keeps the last era occupied, as above, so that the unlocked victory technology is what
         // gets reported.
         t.tech[40]["age"] = kLastEra;
         t.start.unlockTechs = {kVictory};
     },
     "Scenes/Test.json", "[ImportJson] 开局数值 Scenes/Test 的 unlockTechs 含胜利科技 41，这局游戏无法获胜。"},
    {"ASkillCounterMissing", [](Tables& t) { t.start.skillCounts.pop_back(); }, "Scenes/Test.json",
     "[ImportJson] 开局数值 Scenes/Test 的 skillCounts 有 16 项，skill.json 有 17 个技能，必须每个技能一项。"},
    {"MoreRowsThanTheRulesName",
     [](Tables& t) {
         // The required counts are minimums. Skill 17, refused above as a start skill, is valid
         // once the table has a row 17 and skillCounts has grown to 18.
         t.tech.push_back({{"number", kTechRows}, {"age", 2}});
         t.skill.push_back({{"number", kSkillRows}});
         t.start.skillCounts.push_back(0);
         t.start.skillNumbers = {0, 17};
     },
     nullptr, nullptr},
};

class ImportJsonUnfitTables : public ::testing::TestWithParam<UnfitTables> {};

TEST_P(ImportJsonUnfitTables, AreRefusedWithTheirMessageAndInstallNothing) {
    const UnfitTables& c = GetParam();
    Tables t;
    c.damage(t);
    CapturedLog log;
    Datas d = SceneDatas();
    ImportJson loader = LoaderWith(d, t.tech.dump(), t.skill.dump(), t.age.dump(), t.hero.dump());
    // The loader receives a pointer into t, so t has to stay alive until Awake has finished.
    loader.startValues = &t.start;
    loader.Awake();
    // A null message marks a set that must be accepted; the checks below would then have nothing
    // to compare with.
    if (!c.message) {
        EXPECT_TRUE(loader.LoadedSuccessfully()) << loader.ErrorMessage();
        EXPECT_TRUE(log.errors.empty());
        return;
    }
    EXPECT_FALSE(loader.LoadedSuccessfully());
    EXPECT_EQ(loader.ErrorMessage(), c.message);
    EXPECT_EQ(loader.ErrorFile(), c.file);
    // Comparing the whole vector requires a single logged error, so the load stops at its first
    // finding.
    EXPECT_EQ(log.errors, std::vector<std::string>{c.message});
    EXPECT_TRUE(log.infos.empty());
    ExpectSceneTablesKept(d);
}

INSTANTIATE_TEST_SUITE_P(Tables, ImportJsonUnfitTables, ::testing::ValuesIn(kUnfitTables),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ImportJson, EveryReadOrNumberingErrorNamesItsTableFile) {
    // One Datas serves all sixteen runs, which works because none of the bad texts gets as far as
    // installing a table.
    Datas d = SceneDatas();
    engine::Log::SetQuiet(true);
    const std::pair<int, const char*> cases[] = {{0, "Json/newtech.json"}, {1, "Json/skill.json"},
                                                 {2, "Json/age.json"}, {3, "Json/hero.json"}};
    for (const auto& [table, file] : cases) {
        // Four ways to fail for each table: cut-off JSON, a wrong first number, a number given as
        // text, and a row that is not an object.
        for (const char* bad : {"[{\"number\":0},", "[{\"number\":1}]", "[{\"number\":\"0\"}]", "[7]"}) {
            std::string texts[4] = {kTech, kSkill, kAge, kHero};
            texts[table] = bad;
            ImportJson loader = LoaderWith(d, texts[0], texts[1], texts[2], texts[3]);
            loader.Awake();
            EXPECT_EQ(loader.ErrorFile(), file) << bad;
        }
    }
    engine::Log::SetQuiet(false);
}

}  // namespace
}  // namespace game
