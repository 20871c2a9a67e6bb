#pragma once
// The battle scene's table loader object: in its early start step, before
// the board wakes, it loads the four content tables into the board's Datas.
// A failed load is logged and switches the board controller off, so the
// board stays still instead of running on half a game.
#include "engine/scene/Node.h"
#include "game/data/ImportJson.h"

namespace game {

class World;

class TableLoader : public engine::Node {
public:
    explicit TableLoader(std::string name = "ImportJson") : Node(std::move(name)) {}

    World* world = nullptr;
    ImportJson importJson;

    void Awake() override;
};

}  // namespace game
