#include "game/scenes/SceneRegistry.h"

#include "engine/scene/Engine.h"
#include "game/scenes/BattleScene.h"
#include "game/scenes/BoardShowcase.h"
#include "game/scenes/EffectsShowcase.h"
#include "game/frontend/SceneTransitionFader.h"
#include "game/scenes/SkillShowcase.h"
#include "game/scenes/TechShowcase.h"
#include "game/scenes/VictoryShowcase.h"
#include "game/scenes/PlaceholderScene.h"
#include "game/board/World.h"
#include "game/saves/SaveGame.h"
#include "game/settings/MenuData.h"
#include "game/settings/SetScreen.h"

namespace game {

namespace {

// The main menu's four ways into a new game: mode and difficulty as the
// difficulty panels set them; the slot to load stays "none", so the battle
// scene starts a new game.
struct NewGameChoice {
    const char* name;
    const char* label;
    int hard;
    int difficulty;
};
constexpr NewGameChoice kNewGames[] = {
    {"NewGameEasy", "容易 Easy", 0, 1},
    {"NewGameNormal", "普通 Normal", 0, 2},
    {"NewGameHard", "困难 Hard (英雄模式 Hero Mode)", 1, 3},
    {"NewGameHell", "极难 Hell (英雄模式 Hero Mode)", 1, 4},
};

}  // namespace

void SceneRegistry::RegisterAll(engine::Engine& engine) {
    // F11 and Alt+Enter switch the mode the way the settings panel does, and keep it for the next start.
    engine.displayModeToggle = [&engine] { SetScreen::ToggleWindowMode(engine, MenuData::Shared()); };
    engine.RegisterScene("Menu", [](engine::Node& root, engine::Engine& e) {
        World& world = BattleScene::BuildMenuWorld(root, e);
        std::vector<PlaceholderScene::Choice> choices;
        for (const NewGameChoice& c : kNewGames) {
            choices.push_back({c.name, c.label, [&e, c] {
                                   MenuData& menu = MenuData::Shared();
                                   menu.hard = c.hard;
                                   menu.difficulty = c.difficulty;
                                   SceneTransitionFader::GoTo(e, "SampleScene");
                               }});
        }
        // The slot screen in load mode: a slot chosen there starts the battle with it.
        choices.push_back({"LoadGame", "读取文明 Load Game", [&world] {
                               if (world.saveGame) world.saveGame->Open(false);
                           }});
        PlaceholderScene::Build(root, "主菜单", "Main menu", choices);
        SaveGame::Create(root, world);
    });
    engine.RegisterScene("SampleScene", [](engine::Node& root, engine::Engine& e) { BattleScene::Build(root, e); });
    BoardShowcase::Register(engine);
    EffectsShowcase::Register(engine);
    TechShowcase::Register(engine);
    SkillShowcase::Register(engine);
    VictoryShowcase::Register(engine);
}

}  // namespace game
