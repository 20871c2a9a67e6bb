#include "game/scenes/SkillShowcase.h"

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
// Food to gather, beasts to hunt and a war to end; nothing matches yet.
constexpr Sample kBoard[] = {{0, 2, Culture, 1}, {4, 3, Food, 1}, {1, 4, Industry, 1}, {2, 2, Food, 2},
                             {3, 1, Food, 1},    {1, 1, Beast, 1}, {4, 0, Beast, 1},    {0, 0, Industry, 2},
                             {3, 3, War, 1},     {2, 4, Culture, 2}};
// Skills of a game well into its middle eras.
const std::vector<int> kSkills = {0, 4, 6, 8, 9, 14, 16, 2};
// Enough industry for any of them, a few times over.
constexpr int kIndustry = 90;

}  // namespace

void SkillShowcase::Register(engine::Engine& engine, GameServices& services) {
    RegisterLanguages<SkillShowcase>(engine, services, "SkillShowcase", 2);
}

void SkillShowcase::Start() {
    if (!world) return;
    World& w = *world;
    w.appearBlocks.clear();
    for (const Sample& s : kBoard) {
        Block* cell = w.blockCells[s.x][s.y];
        if (!cell) continue;
        cell->kind = s.kind;
        cell->level = s.level;
        cell->number = s.kind == War ? 7 : s.level;  // a war with seven turns to run
        cell->land = World::LandOf(s.x, s.y);
        cell->CheckNull();
        if (s.kind == War) cell->ShowNumber();
    }
    w.rock = kIndustry;
    if (w.buttomUI) {
        w.buttomUI->skillNumbers = kSkills;
        w.buttomUI->UpdateSkill();
        w.buttomUI->AllChange();
    }
}

}  // namespace game
