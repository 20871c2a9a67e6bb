#pragma once
// The save controller's view of the game tables: how many rows each raw
// table has, and the validation limits built from them once and kept.
// (These belong to the save controller as TableCount and DataLimits; they
// stand here until it exists.)
#include <optional>
#include <string>

#include "game/saves/SaveFileStore.h"

namespace game {

class SaveGameLimits {
public:
    // Rows of the raw table resource "Json/" + name, independent of what the
    // data holder loaded. InvalidDataError "游戏配置缺失：" + name when there
    // is no such resource; a text that is not JSON raises the reader's error.
    static int TableCount(const std::string& name);

    // The limits from the "age", "newtech", "skill" and "hero" tables, built
    // on first use and kept; throws while any table is missing or empty.
    const SaveDataLimits& DataLimits();

private:
    std::optional<SaveDataLimits> dataLimits;
};

}  // namespace game
