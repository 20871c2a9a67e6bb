#pragma once
// Base of the look-book scenes: a battle scene set up by hand for
// screenshots, registered once for each language: "<Name>" in Chinese,
// "<Name>English", "<Name>German" and "<Name>Pseudo". Subclasses arrange the
// board in Start().
#include <string>

#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "game/scenes/BattleScene.h"
#include "game/GameServices.h"
#include "game/board/World.h"
#include "game/settings/Language.h"
#include "game/settings/MenuData.h"

namespace game {

class Showcase : public engine::Node {
public:
    explicit Showcase(std::string name) : Node(std::move(name)) {}

    World* world = nullptr;
    int english = 0;  // the language the scene shows, as the preference holds it (NumberOf)

    // The scene's name in a language: name itself for Chinese, else name and the language.
    static std::string SceneName(const std::string& name, Language language) {
        switch (language) {
            case Language::Chinese: return name;
            case Language::English: return name + "English";
            case Language::German: return name + "German";
            case Language::Pseudo: return name + "Pseudo";
        }
        return name;
    }

    // The language, once World has read the preferences.
    void Awake() override {
        if (world && world->menuData) world->menuData->english = english;
    }

    // Registers the scene in every language (SceneName): a normal game at the
    // difficulty given (0 keeps the current one), with a T added beside the
    // battle scene's own controllers.
    template <class T>
    static void RegisterLanguages(engine::Engine& engine, GameServices& services, const std::string& name,
                                  int difficulty) {
        for (const LanguageInfo& info : Languages()) {
            int english = NumberOf(info.language);
            engine.RegisterScene(SceneName(name, info.language),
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
