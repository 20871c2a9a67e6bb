#include "game/scenes/SceneRegistry.h"

#include "engine/scene/Engine.h"
#include "game/scenes/PlaceholderScene.h"

namespace game {

void SceneRegistry::RegisterAll(engine::Engine& engine) {
    engine.RegisterScene("boot", [](engine::Node& root, engine::Engine&) {
        PlaceholderScene::Build(root, "文明纪元 · 启动", "Epochs · boot");
    });
    engine.RegisterScene("Menu", [](engine::Node& root, engine::Engine& e) {
        PlaceholderScene::Build(root, "主菜单", "Main menu",
                                {{"NewGame", "新游戏 New game", [&e] { e.LoadScene("SampleScene"); }}});
    });
    engine.RegisterScene("SampleScene", [](engine::Node& root, engine::Engine&) {
        PlaceholderScene::Build(root, "战斗场景", "Battle scene");
    });
}

}  // namespace game
