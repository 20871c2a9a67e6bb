#pragma once
// Base of the look-book scenes: a battle scene set up by hand for
// screenshots, registered twice, "<Name>" in Chinese and "<Name>English".
// Subclasses arrange the board in Start().
#include <string>

#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "game/scenes/BattleScene.h"
#include "game/GameServices.h"
#include "game/board/World.h"
#include "game/settings/MenuData.h"

namespace game {

class Showcase : public engine::Node {
public:
    explicit Showcase(std::string name) : Node(std::move(name)) {}

    World* world = nullptr;
    int english = 0;  // the language the scene shows: 1 English, 0 Chinese

    // The language, once World has read the preferences.
    void Awake() override {
        if (world && world->menuData) world->menuData->english = english;
    }

    // Registers "<name>" and "<name>English": a normal game at the difficulty
    // given (0 keeps the current one), with a T added beside the battle
    // scene's own controllers.
    template <class T>
    static void RegisterPair(engine::Engine& engine, GameServices& services, const std::string& name,
                             int difficulty) {
        for (int english : {0, 1}) {
            engine.RegisterScene(english ? name + "English" : name,
                                 [english, difficulty, &services](engine::Node& root, engine::Engine& e) {
                                     services.menuData.hard = 0;
                                     if (difficulty > 0) services.menuData.difficulty = difficulty;
                                     World& world = BattleScene::Build(root, e, services);
                                     T* show = root.Add<T>();
                                     show->world = &world;
                                     show->english = english;
                                 });
        }
    }
};

}  // namespace game
