/*
 * Checks how SaveGame derives its validation limits from the lengths of four JSON tables. The
 * fixture writes small tables into a temporary assets folder, and the tests then rewrite or remove
 * them. DataLimits keeps its first result, whereas the static TableCount reads the table on each
 * call, so changes show only there or in a new SaveGame.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include <gtest/gtest.h>

#include "engine/resources/Resources.h"
#include "game/data/InvalidDataError.h"
#include "game/saves/SaveGame.h"
#include "support/TempFolder.h"

namespace {

// A fixture assets folder with the four tables.
class SaveGameTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(root + "/Json");
        resources = std::make_unique<engine::Resources>(root);
        Table("age", "[{}, {}, {}]");
        Table("newtech", "[1, 2, 3, 4, 5]");
        Table("skill", "[[], []]");
        Table("hero", "[\"a\"]");
    }
    void Table(const std::string& name, const std::string& text) {
        std::ofstream(root + "/Json/" + name + ".json") << text;
    }
    // The limits a new save controller builds from the fixture tables.
    void FreshLimits() {
        // A new SaveGame on every call, because one that had already built its limits would not
        // notice a changed table.
        game::SaveGame saves;
        saves.resources = resources.get();
        saves.DataLimits();
    }
    testing_support::TempFolder folder{"epochs-tables"};
    std::string root = folder.Path().string();
    std::unique_ptr<engine::Resources> resources;
};

TEST_F(SaveGameTablesTest, CountsTheRawTablesInOrder) {
    game::SaveGame limits;
    limits.resources = resources.get();
    const game::SaveDataLimits& made = limits.DataLimits();
    EXPECT_EQ(made.Ages, 3);
    EXPECT_EQ(made.Technologies, 5);
    EXPECT_EQ(made.Skills, 2);
    EXPECT_EQ(made.Heroes, 1);
    Table("age", "[{}]");
    EXPECT_EQ(&limits.DataLimits(), &made) << "built once and kept";
    EXPECT_EQ(limits.DataLimits().Ages, 3);
    // The same changed table now counts one entry, although the limits above still say three.
    EXPECT_EQ(game::SaveGame::TableCount(*resources, "age"), 1);
}

TEST_F(SaveGameTablesTest, MissingBrokenOrEmptyTablesFail) {
    std::filesystem::remove(root + "/Json/skill.json");
    try {
        FreshLimits();
        FAIL();
    } catch (const game::InvalidDataError& error) {
        EXPECT_STREQ(error.what(), "游戏配置缺失：skill");
    }
    Table("skill", "[1,");
    EXPECT_THROW(game::SaveGame::TableCount(*resources, "skill"), nlohmann::json::parse_error);
    Table("skill", "{\"a\": 1}");
    EXPECT_THROW(game::SaveGame::TableCount(*resources, "skill"), game::InvalidDataError);
    // Valid JSON with no entries: the count of 0 is refused when the limits are built.
    Table("skill", "[]");
    try {
        FreshLimits();
        FAIL();
    } catch (const game::InvalidDataError& error) {
        EXPECT_STREQ(error.what(), "游戏配置未加载，无法校验存档。");
    }
}

}  // namespace
