#pragma once
// One save slot (SaveData) and one saved board cell (BlockData), and their
// JSON form. Writing emits every member in its fixed order; reading matches
// members by name, leaves absent ones at their defaults and is strict about
// types: an int member holding a fraction, a number outside 32 bits, a string
// or a bool is an InvalidDataError, never a truncated or wrapped value.
// (These records belong beside the save controller; they live here until it
// exists.)
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace game {

struct BlockData {
    int kind = 0;
    int land = 0;
    int level = 0;
    int number = 0;
    int speed = 0;
    int x = 0;
    int y = 0;

    bool operator==(const BlockData&) const = default;
};

// A list member that a document may set to null ("missing"); a new record
// holds an empty list.
using IntList = std::optional<std::vector<int>>;
using CellList = std::optional<std::vector<std::optional<BlockData>>>;
// A whole number of 0 to 2^64 - 1 that a document may leave out or set to null.
using Seed = std::optional<uint64_t>;

struct SaveData {
    int number = 0;
    int hard = 0;
    int difficulty = 0;
    bool exist = false;
    std::optional<std::string> age;
    std::optional<std::string> year;
    std::optional<std::string> time;
    int Scoreturn = 0;
    int ScoreYear = 0;
    int ScoreAge = 0;
    int ScroeLastTurn = 0;
    IntList unlockTechs = std::vector<int>{};
    int nowTech = 0;
    int nowAge = 0;
    int nextTechNeed = 0;
    IntList limits = std::vector<int>{};
    IntList lows = std::vector<int>{};
    IntList gailv = std::vector<int>{};
    IntList pool = std::vector<int>{};
    int poolNumber = 0;
    IntList skillCounts = std::vector<int>{};
    int foodProduction = 0;
    int industryProduction = 0;
    int cultureProduction = 0;
    int combineCount = 0;
    int wonderBuild = 0;
    int AddReported = 0;
    int monsterKill = 0;
    int wars = 0;
    int nuclearBomb = 0;
    int hightLimit = 0;
    int wideLimit = 0;
    int speed = 0;
    CellList blockDatas = std::vector<std::optional<BlockData>>{};
    int food = 0;
    int rock = 0;
    int culture = 0;
    int foodCost = 0;
    IntList skillNumbers = std::vector<int>{};
    IntList heroNumbers = std::vector<int>{};
    IntList canPickHeros = std::vector<int>{};
    IntList showedHeros = std::vector<int>{};
    // The seed the game was dealt from and where its random source stood when
    // saved; a save made before they were kept has neither.
    Seed seed;
    Seed randomState;
    // The technology count the food weight last moved at (-1: never); a save
    // made before it was kept reads as never.
    int weightAdjustedAt = -1;

    bool operator==(const SaveData&) const = default;
};

// The slot as a JSON object, members in their fixed order; missing lists and
// null texts are written as null.
nlohmann::ordered_json SaveDataToJson(const SaveData& slot);
// Appends the slot's indented text (the same as SaveDataToJson(slot).dump(2)
// placed at the given indent) without building a JSON tree.
void AppendSaveDataText(std::string& out, const SaveData& slot, int indent);
// The slot read from a JSON object (where names a place for messages, such
// as "items[1]"). Throws InvalidDataError for a member of the wrong type.
SaveData SaveDataFromJson(const nlohmann::json& object, const std::string& where);

}  // namespace game
