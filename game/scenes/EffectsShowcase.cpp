/*
 * Registers two scenes that build the ordinary battle scene and then dress it from one extra node.
 * The scene builder hands that node the World and the mode. Start then overwrites the listed cells
 * and the bar's values once, and FixedUpdate counts steps and sets off the effects on a single one
 * of them. Both return at once without a world, so the node must be given one before it starts.
 */
#include "game/scenes/EffectsShowcase.h"

#include "engine/scene/Engine.h"
#include "game/GameServices.h"
#include "game/scenes/BattleScene.h"
#include "game/board/Block.h"
#include "game/effects/Buff.h"
#include "game/bar/ButtomUI.h"
#include "game/effects/KuanRange.h"
#include "game/bar/Resource.h"
#include "game/effects/RotateLight.h"
#include "game/board/World.h"
#include "game/settings/MenuData.h"

namespace game {

using enum BlockKind;

namespace {

struct Placed {
    int x, y;
    BlockKind kind;
    int level;
};

// A small early board: something of every resource, a wonder and a bomb site.
constexpr Placed kBoard[] = {{0, 0, Food, 1},    {1, 0, Food, 2},    {3, 0, Culture, 1}, {4, 1, Industry, 1},
                             {0, 3, Culture, 2}, {2, 2, Wonder, 3},  {3, 4, Beast, 1},   {4, 4, Bomb, 0},
                             {1, 4, Industry, 2}, {4, 3, Food, 1}};

}  // namespace

// The builder keeps hero by value but services by reference, so services must outlive the
// registered scenes.
void EffectsShowcase::Register(engine::Engine& engine, GameServices& services) {
    for (bool hero : {false, true}) {
        engine.RegisterScene(hero ? "BarShowcaseHero" : "BarShowcase", [hero, &services](engine::Node& root, engine::Engine& e) {
            // Set ahead of the build, so the menu data already holds the mode when
            // BattleScene::Build receives services.
            services.menuData.hard = hero ? 1 : 0;
            World& world = BattleScene::Build(root, e, services);
            EffectsShowcase* show = root.Add<EffectsShowcase>();
            show->world = &world;
            show->heroMode = hero;
        });
    }
}

void EffectsShowcase::Start() {
    if (!world || !world->buttomUI) return;
    World& w = *world;
    w.appearBlocks.clear();
    for (const Placed& p : kBoard) {
        Block* cell = w.blockCells[p.x][p.y];
        cell->kind = p.kind;
        cell->level = p.level;
        cell->number = p.level;
        // Called last, once kind, level and number all hold their new values.
        cell->CheckNull();
    }
    ButtomUI& bar = *w.buttomUI;
    // Hungry, and a technology waiting to be chosen.
    w.foodCost = 3;
    w.food = 9;
    w.culture = w.datas->nextTechNeed;
    bar.AllChange();
    if (bar.techAwake) bar.techAwake->SetActive(true);
    bar.skillNumbers = {0, 2, 4, 6, 10, 11, 12, 13, 14, 16};
    bar.UpdateSkill();
    if (heroMode) {
        bar.heroNumbers = {0, 5, 9};
        bar.UpdateHero();
    }
}

void EffectsShowcase::FixedUpdate() {
    // The counter equals kEffectsAt once, on the tenth call with a world; earlier and later calls
    // leave here.
    if (!world || ++steps_ != kEffectsAt) return;
    World& w = *world;
    w.SetFloatUI(World::CellPosition(0, 1), Food, 12);
    w.SetFloatUI(World::CellPosition(3, 1), Culture, 5);
    w.SetFloatUI(World::CellPosition(4, 2), Industry, 3);
    // Cell (4, 4) holds the bomb in kBoard, and (2, 2), lit below, the level 3 wonder; moving
    // either in the table means changing these coordinates too.
    w.BoomHere(World::CellPosition(4, 4));
    w.RocketHere(World::CellPosition(1, 2));
    if (w.light1) {
        w.light1->anchoredPosition = World::CellPosition(2, 2);
        w.light1->Build();
    }
    if (w.buff) w.buff->FlashAt(w.blockCells[0][3]->WorldPosition());
    if (w.kuanRange) {
        w.kuanRange->skill = true;
        w.kuanRange->number = 8;
        w.showingBlock = w.blockCells[1][1];
    }
}

}  // namespace game
