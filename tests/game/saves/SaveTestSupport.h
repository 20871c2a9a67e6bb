#pragma once
// Shared pieces of the save tests: deterministic system services, a valid
// game slot and the limits the slots are checked against.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/files/SystemServices.h"
#include "game/data/SaveData.h"
#include "game/saves/SaveFileStore.h"

namespace savetest {

// Records sleeps instead of sleeping; numbered identifiers.
class FakeSystem : public engine::SystemServices {
public:
    bool windows = false;
    std::vector<int> sleeps;
    int nextId = 0;

    bool IsWindows() override { return windows; }
    void Sleep(int milliseconds) override { sleeps.push_back(milliseconds); }
    engine::LocalDateTime Now() override { return {2024, 1, 2, 3, 4, 5}; }
    std::string NewIdentifier() override {
        char text[33];
        std::snprintf(text, sizeof(text), "%032x", ++nextId);
        return text;
    }
};

// Table sizes of a small fixture game: 7 eras, 30 technologies, 20 skills, 10 heroes.
inline game::SaveDataLimits TestLimits() { return game::SaveDataLimits(7, 30, 20, 10); }

inline game::SaveFileStore::Validator TestValidator() {
    auto limits = std::make_shared<game::SaveDataLimits>(TestLimits());
    return [limits](std::vector<game::SaveData>& slots) { limits->Validate(slots); };
}

// A slot that holds a valid game; seed varies the numbers.
inline game::SaveData GameSlot(int seed = 0) {
    game::SaveData s;
    s.exist = true;
    s.hard = 0;
    s.difficulty = 2;
    s.age = "远古时代";
    s.year = "公元前4000年";
    s.time = "2024/1/2 3:04:05";
    s.Scoreturn = 10 + seed;
    s.ScoreYear = -4000 + seed;
    s.ScroeLastTurn = seed;
    s.unlockTechs = std::vector<int>{0, 1};
    s.nowTech = 2;
    s.nextTechNeed = 30 + seed;
    s.limits = std::vector<int>{6, 6, 6, 6, 6, 6, 6, 6};
    s.lows = std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1};
    s.gailv = std::vector<int>{0, 3, 3, 3, 0, 1, 0, 0};
    s.pool = std::vector<int>{1, 2, 3, 1, 2, 3, 5, 1, 2, 3};
    s.poolNumber = 4;
    s.skillCounts = std::vector<int>(20, 0);
    s.hightLimit = 5;
    s.wideLimit = 5;
    s.speed = 2;
    s.blockDatas = std::vector<std::optional<game::BlockData>>{
        game::BlockData{1, 1, 1, 1, 2, 0, 0}, game::BlockData{2, 2, 2, 3, 2, 3, 1},
        game::BlockData{4, 3, 0, 0, 2, 4, 4}};
    s.food = 100 + seed;
    s.rock = 5;
    s.culture = 3;
    s.foodCost = 1;
    s.skillNumbers = std::vector<int>{0, 3};
    s.heroNumbers = std::vector<int>{};
    s.canPickHeros = std::vector<int>{};
    s.showedHeros = std::vector<int>{};
    s.seed = 1234567u + static_cast<unsigned>(seed);
    s.randomState = 0x9E3779B97F4A7C15ull;  // above 2^63: the whole unsigned range is kept
    return s;
}

// Three slots: a game in slot 0 (by seed), the others empty.
inline std::vector<game::SaveData> Slots(int seed) {
    return {GameSlot(seed), game::SaveData{}, game::SaveData{}};
}

}  // namespace savetest
