#include "game/data/ImportJson.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace game {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Small, valid tables: 2 technologies, 1 skill, 1 era, 3 heroes.
const char* kTech = R"([{"name":"起源","number":0,"age":-1},
  {"name":"农业","number":1,"culture":4,"discription":"粮食","age":0,"englishName":"Agriculture","englishDis":"Food","icon":"x"}])";
const char* kSkill = R"([{"name":"开垦","number":0,"cost1":2,"cost2":3,"cost3":4,"cost4":5,"english":"Cultivate"}])";
const char* kAge = R"([{"name":"远古","number":0,"englishName":"Ancient"}])";
const char* kHero = R"([{"number":0,"startAge":0,"endAge":7},{"number":1},{"number":2,"name":"巧匠"}])";

struct CapturedLog {
    CapturedLog() {
        engine::Log::SetCapture([this](engine::LogLevel level, const std::string& line) {
            (level == engine::LogLevel::Error ? errors : infos).push_back(line);
        });
    }
    ~CapturedLog() { engine::Log::SetCapture(nullptr); }
    std::vector<std::string> infos, errors;
};

// Datas as the scene leaves it before the loader runs: one marked row per table.
Datas SceneDatas() {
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

void ExpectSceneTablesKept(const Datas& d) {
    ASSERT_EQ(d.newTechjsons.size(), 1u);
    EXPECT_EQ(d.newTechjsons[0].name, "scene");
    ASSERT_EQ(d.skilljsons.size(), 1u);
    EXPECT_EQ(d.skilljsons[0].name, "scene");
    ASSERT_EQ(d.ages.size(), 1u);
    EXPECT_EQ(d.ages[0].name, "scene");
    ASSERT_EQ(d.heroJsons.size(), 1u);
    EXPECT_EQ(d.heroJsons[0].name, "scene");
}

ImportJson LoaderWith(Datas& d, const char* tech, const char* skill, const char* age, const char* hero) {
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

    ASSERT_TRUE(loader.LoadedSuccessfully()) << loader.ErrorMessage();
    EXPECT_TRUE(loader.ErrorMessage().empty());
    ASSERT_EQ(d.newTechjsons.size(), 2u);
    ASSERT_EQ(d.skilljsons.size(), 1u);
    ASSERT_EQ(d.ages.size(), 1u);
    ASSERT_EQ(d.heroJsons.size(), 3u);

    // Every key lands in its field; an unknown key ("icon") is ignored.
    const NewTechJson& t = d.newTechjsons[1];
    EXPECT_EQ(t.name, "农业");
    EXPECT_EQ(t.number, 1);
    EXPECT_EQ(t.culture, 4);
    EXPECT_EQ(t.discription, "粮食");
    EXPECT_EQ(t.age, 0);
    EXPECT_EQ(t.englishName, "Agriculture");
    EXPECT_EQ(t.englishDis, "Food");
    EXPECT_EQ(d.newTechjsons[0].age, -1);
    EXPECT_EQ(d.skilljsons[0].cost4, 5);
    EXPECT_EQ(d.heroJsons[0].endAge, 7);
    // Keys left out leave their fields at 0 or empty.
    EXPECT_EQ(d.heroJsons[1].endAge, 0);
    EXPECT_EQ(d.heroJsons[1].englishDis, "");
    EXPECT_EQ(d.skilljsons[0].hardCost, 0);

    EXPECT_TRUE(log.errors.empty());
    EXPECT_EQ(log.infos, (std::vector<std::string>{"[ImportJson] 游戏配置加载成功：科技 2，技能 1，时代 1，英雄 3。"}));
}

struct BadTable {
    const char* name;
    int table;  // 0 newtech, 1 skill, 2 age, 3 hero
    const char* text;
    DataError::Kind kind;
    const char* message;  // the whole message, or its beginning when prefixOnly
    bool prefixOnly;
};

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

TEST_P(ImportJsonBadTable, FailsWithItsMessageAndInstallsNothing) {
    const BadTable& c = GetParam();
    const char* texts[4] = {kTech, kSkill, kAge, kHero};
    texts[c.table] = c.text;

    CapturedLog log;
    Datas d = SceneDatas();
    ImportJson loader = LoaderWith(d, texts[0], texts[1], texts[2], texts[3]);

    try {
        loader.ImportAll();
        FAIL() << "ImportAll accepted the table";
    } catch (const DataError& e) {
        EXPECT_EQ(e.kind(), c.kind) << e.KindName();
        if (c.prefixOnly)
            EXPECT_THAT(e.what(), StartsWith(c.message));
        else
            EXPECT_EQ(std::string(e.what()), c.message);
    }
    ExpectSceneTablesKept(d);

    // Through the early start step: caught, logged once, nothing installed.
    Datas guarded = SceneDatas();
    ImportJson guardedLoader = LoaderWith(guarded, texts[0], texts[1], texts[2], texts[3]);
    guardedLoader.Awake();
    EXPECT_FALSE(guardedLoader.LoadedSuccessfully());
    ExpectSceneTablesKept(guarded);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(log.errors[0], guardedLoader.ErrorMessage());
    EXPECT_THAT(log.errors[0], StartsWith(c.message));
    EXPECT_TRUE(log.infos.empty());
}

INSTANTIATE_TEST_SUITE_P(Tables, ImportJsonBadTable, ::testing::ValuesIn(kBadTables),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ImportJson, EveryTableIsReadBeforeAnyIsCheckedSoAReadErrorInALaterTableWins) {
    // newtech is misnumbered, hero is not JSON: reading hero fails before
    // the numbering of newtech is ever checked.
    Datas d = SceneDatas();
    ImportJson loader = LoaderWith(d, R"([{"number":5}])", kSkill, kAge, "{oops");
    engine::Log::SetQuiet(true);
    loader.Awake();
    engine::Log::SetQuiet(false);
    EXPECT_THAT(loader.ErrorMessage(), StartsWith("[ImportJson] hero.json 不是有效的 JSON："));
}

TEST(ImportJson, WithoutDatasNothingIsRead) {
    ImportJson loader;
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
    void SetUp() override {
        root = std::filesystem::temp_directory_path() /
               ("epochs-import-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root / "Json");
        resources = std::make_unique<engine::Resources>(root.string());
    }
    void TearDown() override {
        std::filesystem::remove_all(root);
    }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(root / "Json" / (name + ".json")) << text;
    }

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
    engine::Log::SetQuiet(false);
    ASSERT_TRUE(loader.LoadedSuccessfully()) << loader.ErrorMessage();
    EXPECT_EQ(d.heroJsons.size(), 3u);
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
    loader.skillJson = R"([{"number":0,"name":"场景"},{"number":1}])";
    engine::Log::SetQuiet(true);
    loader.Awake();
    engine::Log::SetQuiet(false);
    ASSERT_TRUE(loader.LoadedSuccessfully()) << loader.ErrorMessage();
    ASSERT_EQ(d.skilljsons.size(), 2u);
    EXPECT_EQ(d.skilljsons[0].name, "场景");
}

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

}  // namespace
}  // namespace game
