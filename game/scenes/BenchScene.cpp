/*
 * Registers the "Bench" scene with a builder that passes its root on to PlaceholderScene with two
 * captions.
 */
#include "game/scenes/BenchScene.h"

#include "engine/scene/Engine.h"
#include "game/scenes/PlaceholderScene.h"

namespace game {

void BenchScene::Register(engine::Engine& engine) {
    engine.RegisterScene("Bench", [](engine::Node& root, engine::Engine&) {
        PlaceholderScene::Build(root, "测量", "Bench");
    });
}

}  // namespace game
