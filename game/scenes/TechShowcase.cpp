/*
 * Arranges a battle scene by hand for pictures of the technology panel. The builder made by
 * RegisterLanguages hands over world, and Start then overwrites the sampled cells, sets the
 * culture stock and refreshes the bar after both.
 */
#include "game/scenes/TechShowcase.h"

#include "engine/scene/Engine.h"
#include "game/scenes/BattleScene.h"
#include "game/board/Block.h"
#include "game/bar/ButtomUI.h"
#include "game/board/World.h"
#include "game/settings/MenuData.h"

namespace game {

using enum BlockKind;

namespace {

struct Sample {
    int x, y;
    BlockKind kind;
    int level;
};
// A handful of blocks of a game a few turns old: nothing matches yet.
constexpr Sample kBoard[] = {{0, 2, Culture, 1}, {4, 3, Food, 1}, {1, 4, Industry, 1}, {2, 2, Food, 2},
                             {3, 0, Culture, 2}, {1, 1, Beast, 1}, {4, 1, Food, 1},    {0, 0, Industry, 1}};

}  // namespace

// Difficulty 0 fails the builder's "greater than 0" test, so the player's current difficulty
// stays.
void TechShowcase::Register(engine::Engine& engine, GameServices& services) {
    RegisterLanguages<TechShowcase>(engine, services, "TechShowcase", 0);
}

void TechShowcase::Start() {
    if (!world) return;
    World& w = *world;
    w.appearBlocks.clear();
    for (const Sample& s : kBoard) {
        // Cells are indexed column first, then row; a missing cell is skipped.
        Block* cell = w.blockCells[s.x][s.y];
        if (!cell) continue;
        cell->kind = s.kind;
        cell->level = s.level;
        cell->number = s.level;
        cell->land = World::LandOf(s.x, s.y);
        cell->CheckNull();
    }
    // Set before AllChange below, so the refresh comes after the stock has changed.
    w.culture = w.datas->nextTechNeed;
    if (w.buttomUI) {
        w.buttomUI->AllChange();
        if (w.buttomUI->techAwake) w.buttomUI->techAwake->SetActive(true);
    }
}

}  // namespace game
