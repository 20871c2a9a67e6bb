/*
 * Registers two variants of the battle scene and, when Start runs, overwrites the board with a
 * fixed list of sample blocks. Samples makes the list, Register gives the node its World and
 * number style, and Start writes the samples into the cells. If there is a calendar, its backAge
 * is set for each sample before CheckNull and put back to 0 after the last one.
 */
#include "game/scenes/BoardShowcase.h"

#include <vector>

#include "engine/scene/Engine.h"
#include "game/GameServices.h"
#include "game/scenes/BattleScene.h"
#include "game/board/Block.h"
#include "game/bar/ButtomUI.h"
#include "game/calendar/TimeScore.h"
#include "game/board/World.h"
#include "game/settings/MenuData.h"

namespace game {

using enum BlockKind;

namespace {

// era is the calendar age in force while the sample is placed; only War samples use one other than
// 0.
struct Sample {
    BlockKind kind;
    int land, level, era;
};

// Every picture of the sheet that a board cell can show, in reading order.
std::vector<Sample> Samples() {
    // The loops give 16 Culture, 17 Food, 5 Industry, 4 Beast, 6 War, 6 Bomb and 16 Wonder
    // samples, 70 in all.
    std::vector<Sample> s;
    for (int land = 1; land <= 4; ++land)
        for (int level = 1; level <= 3; ++level) s.push_back({Culture, land, level, 0});
    s.push_back({Culture, 1, 4, 0});
    s.push_back({Culture, 2, 4, 0});
    s.push_back({Culture, 1, 5, 0});
    s.push_back({Culture, 2, 5, 0});
    for (int land = 1; land <= 4; ++land)
        for (int level = 1; level <= 4; ++level) s.push_back({Food, land, level, 0});
    s.push_back({Food, 1, 5, 0});
    for (int level = 1; level <= 5; ++level) s.push_back({Industry, 1, level, 0});
    for (int land = 1; land <= 4; ++land) s.push_back({Beast, land, 1, 0});
    // The level runs one ahead of the era: era 3 gives level 4, and Start then shows the number 9.
    for (int era = 0; era <= 5; ++era) s.push_back({War, 1, era + 1, era});
    // For a bomb, level is not a strength but the picture offset that Start adds to 42.
    for (int site = 0; site < 6; ++site) s.push_back({Bomb, 1, site, 0});
    for (int level = 0; level <= 15; ++level) s.push_back({Wonder, 1, level, 0});
    return s;
}

}  // namespace

void BoardShowcase::Register(engine::Engine& engine, GameServices& services) {
    for (bool hero : {false, true}) {
        engine.RegisterScene(hero ? "BoardShowcaseHero" : "BoardShowcase", [hero, &services](engine::Node& root, engine::Engine& e) {
            // The mode is written to the shared services before Build, so the scene is built with
            // it already in place.
            services.menuData.hard = hero ? 1 : 0;
            World& world = BattleScene::Build(root, e, services);
            BoardShowcase* show = root.Add<BoardShowcase>();
            show->world = &world;
            show->heroNumbers = hero;
        });
    }
}

void BoardShowcase::Start() {
    if (!world) return;
    World& w = *world;
    w.appearBlocks.clear();
    w.wideLimit = World::kSize;
    w.hightLimit = World::kSize;
    for (engine::Node* land : w.lands) land->SetActive(true);
    // Where the board stands once it has grown to full size.
    if (w.board) w.board->anchoredPosition = engine::Vec2(18, 40);
    TimeScore* calendar = w.buttomUI ? w.buttomUI->timeScore : nullptr;
    std::vector<Sample> samples = Samples();
    for (size_t i = 0; i < samples.size() && i < static_cast<size_t>(World::kSize * World::kSize); ++i) {
        const Sample& s = samples[i];
        // Top row first, so the sheet reads like a page.
        int x = static_cast<int>(i) % World::kSize;
        // With a 10 x 10 board, sample 23 lands at x = 3, y = 10 - 1 - 2 = 7, the third row from
        // the top.
        int y = World::kSize - 1 - static_cast<int>(i) / World::kSize;
        Block* cell = w.blockCells[x][y];
        if (!cell) continue;
        if (calendar) calendar->backAge = s.era;
        cell->kind = s.kind;
        cell->land = s.land;
        cell->level = s.level;
        cell->number = s.kind == War ? s.era + 6 : s.level;
        // Odd samples get one less than the hero number, so neighbouring cells show both cases.
        if (heroNumbers && s.kind <= Industry) cell->number = w.HeroModeValues().Number(s.kind, s.level, s.level) - (i % 2);
        cell->CheckNull();
        // The bomb picture is set after CheckNull so that this choice is the last one written.
        if (s.kind == Bomb && cell->image && cell->image->image)
            cell->image->image->picture = w.sprites[42 + s.level];
    }
    if (calendar) calendar->backAge = 0;
    // Everything else of the region is free.
    w.freeBlocks.clear();
    for (int y = 0; y < World::kSize; ++y)
        for (int x = 0; x < World::kSize; ++x)
            if (w.blockCells[x][y] && w.blockCells[x][y]->kind == Empty) w.freeBlocks.push_back(w.blockCells[x][y]);
}

}  // namespace game
