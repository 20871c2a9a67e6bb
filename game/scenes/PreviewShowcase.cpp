/*
 * Poses a battle scene for pictures. Register adds one scene per language, whose builder sets the
 * mode and difficulty, lets BattleScene build the real scene and adds a PreviewShowcase node
 * pointing at its World. Start later overwrites the sample cells, the industry and the bar, so it
 * relies on the battle scene being built first.
 */
#include "game/scenes/PreviewShowcase.h"

#include "engine/scene/Engine.h"
#include "game/bar/ButtomUI.h"
#include "game/board/Block.h"
#include "game/board/World.h"
#include "game/frontend/StartGame.h"
#include "game/progression/ChooseHero.h"
#include "game/scenes/BattleScene.h"
#include "game/settings/MenuData.h"

namespace game {

using enum BlockKind;

namespace {

struct Sample {
    int x, y;
    BlockKind kind;
    int level;
};
// Food at (0, 0), (1, 0) and (3, 0): the block at (3, 0) moved left makes
// three. The food at (3, 2) raised to level 2 joins the two beside it. Two
// beasts for the archer near (1, 3). Nothing matches yet.
constexpr Sample kBoard[] = {{0, 0, Food, 1},     {1, 0, Food, 1},    {3, 0, Food, 1},   {3, 2, Food, 1},
                             {3, 3, Food, 2},     {4, 2, Food, 2},    {0, 3, Beast, 1},  {2, 4, Beast, 1},
                             {0, 2, Culture, 1},  {1, 4, Industry, 1}, {4, 4, Culture, 2}, {2, 1, Industry, 2}};
// The raise, the gathering food, the hunt and the quadrant hunt.
const std::vector<int> kSkills = {5, 8, 1, 9};
// The archer, the agronomist and the feast.
const std::vector<int> kHeroes = {0, 2, 1};
constexpr int kIndustry = 90;
constexpr int kDifficulty = 3;

}  // namespace

// The builders run after this returns: english is copied into them, while services is held by
// reference and must outlive the registered scenes.
void PreviewShowcase::Register(engine::Engine& engine, GameServices& services) {
    for (const LanguageInfo& info : Languages()) {
        int english = NumberOf(info.language);
        engine.RegisterScene(SceneName("PreviewShowcase", info.language),
                             [english, &services](engine::Node& root, engine::Engine& e) {
                                 services.menuData.hard = 1;
                                 services.menuData.difficulty = kDifficulty;
                                 World& world = BattleScene::Build(root, e, services);
                                 PreviewShowcase* show = root.Add<PreviewShowcase>();
                                 show->world = &world;
                                 show->english = english;
                             });
    }
}

void PreviewShowcase::Start() {
    if (!world) return;
    World& w = *world;
    if (w.startGame) w.startGame->SetActive(false);
    if (w.chooseHero && w.chooseHero->panel) w.chooseHero->panel->SetActive(false);
    // Cleared only when the hidden hero panel was the open menu; a different open menu stays.
    if (w.chooseHero && w.openMenu == w.chooseHero->panel) w.openMenu = nullptr;
    w.appearBlocks.clear();
    const DropEffects::Board board = w.DropBoard();
    // Cells not listed in kBoard keep what the battle scene gave them.
    for (const Sample& s : kBoard) {
        Block* cell = w.blockCells[s.x][s.y];
        if (!cell) continue;
        cell->kind = s.kind;
        cell->level = s.level;
        // Kinds up to Industry get a number from FreshNumber, chosen against the board as it was
        // before the samples; a later kind uses its level, so level 1 gives number 1.
        cell->number = s.kind <= Industry ? DropEffects::FreshNumber(board, s.kind, s.level) : s.level;
        cell->land = World::LandOf(s.x, s.y);
        cell->CheckNull();
    }
    w.rock = kIndustry;
    if (w.buttomUI) {
        // Both lists are filled before their update calls, and AllChange comes last, when
        // industry, skills and heroes are all in place.
        w.buttomUI->skillNumbers = kSkills;
        w.buttomUI->UpdateSkill();
        w.buttomUI->heroNumbers = kHeroes;
        w.buttomUI->UpdateHero();
        w.buttomUI->AllChange();
    }
}

}  // namespace game
