/*
 * Counts the rows of raw JSON tables and turns four of those counts into the limits for validating
 * saves, kept in the object after first use.
 */
#include "game/saves/SaveGameLimits.h"

#include <nlohmann/json.hpp>

#include "engine/resources/Resources.h"
#include "game/saves/InvalidDataError.h"

namespace game {

int SaveGameLimits::TableCount(const std::string& name) {
    std::optional<std::string> text = engine::Resources::ReadText("Json/" + name);
    if (!text) throw InvalidDataError("游戏配置缺失：" + name);
    nlohmann::json table = nlohmann::json::parse(*text);
    if (!table.is_array()) throw InvalidDataError("游戏配置格式无效：" + name);
    return static_cast<int>(table.size());
}

// The counts are taken before anything is stored, so a throw leaves dataLimits unset and the next
// call reads the tables again.
const SaveDataLimits& SaveGameLimits::DataLimits() {
    if (!dataLimits) {
        int ages = TableCount("age");
        int technologies = TableCount("newtech");
        int skills = TableCount("skill");
        int heroes = TableCount("hero");
        dataLimits.emplace(ages, technologies, skills, heroes);
    }
    return *dataLimits;
}

}  // namespace game
