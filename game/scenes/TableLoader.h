#pragma once
// The battle scene's data loader object. While the scene is built it reads
// the designer's start values and gives them to the board; in its early start
// step, before the board wakes, it loads the four content tables into the
// board's Datas, checked against those start values. Any failure is logged,
// switches the board controller off, so the board stays still instead of
// running on half a game, and shows the player which file is damaged.
#include <optional>
#include <string>

#include "engine/scene/Node.h"
#include "game/data/BattleStartValues.h"
#include "game/data/ImportJson.h"

namespace game {

class World;

class TableLoader : public engine::Node {
public:
    explicit TableLoader(std::string name = "ImportJson") : Node(std::move(name)) {}

    World* world = nullptr;
    ImportJson importJson;
    // The start values given to the board, once read.
    std::optional<BattleStartValues> startValues;

    // Reads the start values at resourcePath and applies them to the board;
    // false (logged, board off, shown when the scene wakes) when they cannot be read.
    bool LoadStartValues(const engine::Resources& resources, const std::string& resourcePath = "Scenes/SampleScene");
    void Awake() override;

private:
    // Switches the board off and puts the data error screen over the scene.
    void Refuse(const std::string& file, const std::string& message);

    std::optional<std::pair<std::string, std::string>> startError_;  // file, message
};

}  // namespace game
