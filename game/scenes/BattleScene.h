#pragma once
// Lays out the battle scene ("SampleScene") the way a scene file would: the
// era background, the board with its lands, frame, 100 cells and 100 shade
// overlays, the bottom bar with the three resource slots and the calendar,
// the sound player, the table loader and the board controller, all wired to
// each other. Also builds the menu scene's board controller.
#include <string>
#include <vector>

namespace engine {
class Engine;
class Node;
class Resources;
}  // namespace engine

namespace game {

class GameServices;
class World;

class BattleScene {
public:
    // The board object's place in its area before the board first grows.
    static constexpr float kBoardStartX = 268;
    static constexpr float kBoardStartY = 212.5f;

    // Builds the whole battle scene under root on the run's services; returns
    // its board controller.
    static World& Build(engine::Node& root, engine::Engine& engine, GameServices& services);
    // The menu scene's board controller (inMenu): preferences and volumes only.
    static World& BuildMenuWorld(engine::Node& root, engine::Engine& engine, GameServices& services);
    // The picture sheet by index from "Pictures/Blocks/index" ("" where unused).
    static std::vector<std::string> LoadSprites(const engine::Resources& resources);
    // Resource path of the cell (x, y) from the scene's root, for scripts and tests.
    static std::string CellPath(int x, int y);
};

}  // namespace game
