/*
 * Converts SaveData to JSON and back and checks both directions: the order of written members, the
 * values of an empty record, and which inputs the reader accepts or refuses. Records start either
 * as a default SaveData or from savetest::GameSlot, pass through SaveDataToJson, and come back
 * through SaveDataFromJson. The reader's second argument is the path of the record, which its
 * error messages put before the member at fault. Number rules are driven by two case tables that
 * hold raw JSON text, so each value goes through the real parser first. The tests share no
 * changing state and can run in any order.
 */
#include <gtest/gtest.h>

#include <optional>

#include "game/saves/SaveTestSupport.h"
#include "game/data/InvalidDataError.h"
#include "game/data/SaveData.h"

namespace {

using game::SaveData;
using game::SaveDataFromJson;
using game::SaveDataToJson;
using Json = nlohmann::json;

TEST(SaveDataTest, WritesEveryMemberInFileOrder) {
    const char* expected[] = {"number", "hard", "difficulty", "exist", "age", "year", "time",
                              "Scoreturn", "ScoreYear", "ScoreAge", "ScroeLastTurn", "unlockTechs",
                              "nowTech", "nowAge", "nextTechNeed", "limits", "lows", "gailv", "pool",
                              "poolNumber", "skillCounts", "foodProduction", "industryProduction",
                              "cultureProduction", "combineCount", "wonderBuild", "AddReported",
                              "monsterKill", "wars", "nuclearBomb", "hightLimit", "wideLimit",
                              "speed", "blockDatas", "food", "rock", "culture", "foodCost",
                              "skillNumbers", "heroNumbers", "canPickHeros", "showedHeros", "seed",
                              "randomState", "weightAdjustedAt"};
    // ordered_json keeps insertion order, while plain nlohmann::json sorts its keys, so the order
    // could not be checked through the Json alias.
    nlohmann::ordered_json object = SaveDataToJson(SaveData{});
    // This has to stop the test on a mismatch: the loop below indexes expected by position and
    // would run past its end if the object had more members.
    ASSERT_EQ(object.size(), std::size(expected));
    std::size_t i = 0;
    for (auto it = object.begin(); it != object.end(); ++it, ++i) EXPECT_EQ(it.key(), expected[i]);

    // A default record has no cells, so the cell keys are taken from a filled slot.
    nlohmann::ordered_json cell = SaveDataToJson(savetest::GameSlot())["blockDatas"][0];
    std::vector<std::string> cellKeys;
    for (auto it = cell.begin(); it != cell.end(); ++it) cellKeys.push_back(it.key());
    EXPECT_EQ(cellKeys, (std::vector<std::string>{"kind", "land", "level", "number", "speed", "x", "y"}));
}

// A new record tells two kinds of empty apart: its lists are present and written as [], while its
// unset optional members are written as null.
TEST(SaveDataTest, NewRecordHasEmptyListsNullTextsAndZeros) {
    nlohmann::ordered_json object = SaveDataToJson(SaveData{});
    EXPECT_EQ(object["exist"], false);
    EXPECT_TRUE(object["age"].is_null());
    EXPECT_EQ(object["pool"], nlohmann::ordered_json::array());
    EXPECT_EQ(object["blockDatas"], nlohmann::ordered_json::array());
    EXPECT_EQ(object["food"], 0);
    EXPECT_TRUE(object["seed"].is_null());
    EXPECT_TRUE(object["randomState"].is_null());
}

TEST(SaveDataTest, RoundTripKeepsEveryValue) {
    SaveData slot = savetest::GameSlot(7);
    slot.blockDatas->emplace_back();  // a null cell survives as null
    slot.heroNumbers.reset();         // a missing list survives as missing
    slot.time.reset();
    // Going through text makes the parser choose the number types again, as when a file is read.
    // Json also sorts the keys, so the reader cannot depend on the written order.
    Json text = Json::parse(SaveDataToJson(slot).dump());
    EXPECT_EQ(SaveDataFromJson(text, "items[0]"), slot);
}

TEST(SaveDataTest, AbsentMembersKeepDefaultsAndNullListsBecomeMissing) {
    SaveData slot = SaveDataFromJson(
        Json::parse(R"({"exist": true, "pool": null, "age": null, "blockDatas": null, "extra": [1]})"),
        "items[0]");
    EXPECT_TRUE(slot.exist);
    EXPECT_FALSE(slot.pool.has_value());
    EXPECT_FALSE(slot.blockDatas.has_value());
    EXPECT_FALSE(slot.age.has_value());
    // lows is not in the input and stays an empty list, unlike pool, where an explicit null clears
    // the list. The unknown member extra is ignored.
    ASSERT_TRUE(slot.lows.has_value());
    EXPECT_TRUE(slot.lows->empty());
    EXPECT_EQ(slot.food, 0);
}

// One JSON value as text, with the int it must become; expected is not looked at when accepted is
// false.
struct IntCase {
    const char* value;
    bool accepted;
    int expected;
};

// nlohmann's own get<int>() would turn 2.5 into 2 and 4294967297 into 1.
const IntCase kIntCases[] = {
    {"0", true, 0},
    {"-2147483648", true, -2147483648},
    {"2147483647", true, 2147483647},
    {"3.0", true, 3},
    {"1e2", true, 100},
    {"2.5", false, 0},
    {"-0.1", false, 0},
    {"2147483648", false, 0},
    {"-2147483649", false, 0},
    {"4294967297", false, 0},
    {"18446744073709551615", false, 0},
    {"1e300", false, 0},
    {"\"5\"", false, 0},
    {"true", false, 0},
    {"null", false, 0},
    {"[1]", false, 0},
    {"{}", false, 0},
};

TEST(SaveDataTest, IntMembersAreReadStrictly) {
    for (const IntCase& c : kIntCases) {
        SCOPED_TRACE(c.value);
        // The same rule must hold for a plain member, a list element and a member of a cell. With
        // 2.5 the second template becomes {"pool": [1, 2.5]}.
        for (const char* place : {R"({"food": %s})", R"({"pool": [1, %s]})",
                                  R"({"blockDatas": [{"x": %s}]})"}) {
            std::string text = place;
            text.replace(text.find("%s"), 2, c.value);
            Json object = Json::parse(text);
            if (!c.accepted) {
                // EXPECT_THROW would not give access to the message, which is checked here as well
                // as the type.
                try {
                    SaveDataFromJson(object, "items[1]");
                    ADD_FAILURE() << text << " accepted";
                } catch (const game::InvalidDataError& error) {
                    // rfind with position 0 can match only at the start, so this is a prefix test:
                    // the message must begin with the path passed in, followed by a dot.
                    EXPECT_EQ(std::string(error.what()).rfind("存档数据类型无效：items[1].", 0), 0u)
                        << error.what();
                }
                continue;
            }
            SaveData slot = SaveDataFromJson(object, "items[1]");
            // The member present shows which template was used; the pool value is at index 1,
            // after the fixed 1.
            int got = object.contains("food") ? slot.food
                      : object.contains("pool") ? (*slot.pool)[1]
                                                : (*slot.blockDatas)[0]->x;
            EXPECT_EQ(got, c.expected) << text;
        }
    }
}

struct SeedCase {
    const char* value;  // nullptr: the member is left out, as in a save made before it was kept
    bool accepted;
    std::optional<uint64_t> expected;
};

// These are read more strictly than ints: 7.0 is refused here although 3.0 passes as an int.
// 18446744073709551615 is the largest uint64_t, and one more is refused rather than wrapped to 0.
// A left-out member and null both give nullopt.
const SeedCase kSeedCases[] = {
    {nullptr, true, std::nullopt},
    {"null", true, std::nullopt},
    {"0", true, 0},
    {"4294967295", true, 4294967295ull},
    {"18446744073709551615", true, 18446744073709551615ull},
    {"-1", false, std::nullopt},
    {"2.5", false, std::nullopt},
    {"7.0", false, std::nullopt},
    {"18446744073709551616", false, std::nullopt},
    {"\"7\"", false, std::nullopt},
    {"true", false, std::nullopt},
    {"[7]", false, std::nullopt},
};

TEST(SaveDataTest, SeedAndRandomStateAreWholeNumbersOrAbsent) {
    for (const SeedCase& c : kSeedCases) {
        for (const char* key : {"seed", "randomState"}) {
            std::string text = c.value ? std::string(R"({"exist": true, ")") + key + "\": " + c.value + "}"
                                       : std::string(R"({"exist": true})");
            SCOPED_TRACE(text);
            Json object = Json::parse(text);
            if (!c.accepted) {
                EXPECT_THROW(SaveDataFromJson(object, "items[0]"), game::InvalidDataError);
                continue;
            }
            SaveData slot = SaveDataFromJson(object, "items[0]");
            EXPECT_EQ(std::string(key) == "seed" ? slot.seed : slot.randomState, c.expected);
        }
    }
}

// Null is not accepted everywhere: exist refuses it, while age and the lists take it as missing.
TEST(SaveDataTest, OtherMembersOfTheWrongTypeAreRefused) {
    const char* cases[] = {
        R"({"exist": 1})",          R"({"exist": "true"})",      R"({"exist": null})",
        R"({"age": 5})",            R"({"time": ["a"]})",        R"({"pool": 3})",
        R"({"pool": {"0": 1}})",    R"({"blockDatas": [5]})",    R"({"blockDatas": {}})",
        R"({"blockDatas": [[1]]})",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_THROW(SaveDataFromJson(Json::parse(text), "items[0]"), game::InvalidDataError);
    }
    // The record itself must be an object; a bare number is refused too.
    EXPECT_THROW(SaveDataFromJson(Json::parse("7"), "items[0]"), game::InvalidDataError);
}

}  // namespace
