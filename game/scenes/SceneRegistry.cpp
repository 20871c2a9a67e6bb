#include "game/scenes/SceneRegistry.h"

#include "engine/scene/Engine.h"
#include "game/GameServices.h"
#include "game/scenes/BattleScene.h"
#include "game/scenes/BoardShowcase.h"
#include "game/scenes/EffectsShowcase.h"
#include "game/scenes/PreviewShowcase.h"
#include "game/frontend/GameHelpOverlay.h"
#include "game/frontend/SceneTransitionFader.h"
#include "game/scenes/SkillShowcase.h"
#include "game/scenes/TechShowcase.h"
#include "game/scenes/VictoryShowcase.h"
#include "game/scenes/MenuScene.h"
#include "game/scenes/PlaceholderScene.h"
#include "game/board/World.h"
#include "game/saves/SaveGame.h"
#include "game/frontend/Esc.h"
#include "game/settings/MenuData.h"
#include "game/frontend/SetScreen.h"

namespace game {

void SceneRegistry::RegisterAll(engine::Engine& engine, GameServices& services) {
    // F11 and Alt+Enter switch the mode the way the settings panel does, and keep it for the next start.
    engine.displayModeToggle = [&engine, &services] {
        // Through the scene's settings panel when it has one, so that its mode text follows.
        if (auto* world = dynamic_cast<World*>(engine.Find("World")); world && world->esc) {
            world->esc->ChangeFull();
        } else {
            SetScreen::ToggleWindowMode(engine, services.menuData, services.prefs);
        }
    };
    engine.RegisterScene("Menu", [&services](engine::Node& root, engine::Engine& e) { MenuScene::Build(root, e, services); });
    engine.RegisterScene("SampleScene", [&services](engine::Node& root, engine::Engine& e) {
        BattleScene::Build(root, e, services);
    });
    BoardShowcase::Register(engine, services);
    EffectsShowcase::Register(engine, services);
    TechShowcase::Register(engine, services);
    SkillShowcase::Register(engine, services);
    VictoryShowcase::Register(engine, services);
    PreviewShowcase::Register(engine, services);
    // Every battle scene gets its help button and window once it has loaded.
    GameHelpOverlay::RegisterSceneCallback(engine);
}

}  // namespace game
