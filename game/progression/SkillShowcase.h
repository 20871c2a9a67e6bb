#pragma once
// A look-book of the skills: the battle scene with several skills in the bar,
// industry to pay for them and a board with food, beasts and a war to use
// them on. Scenes "SkillShowcase" (Chinese) and "SkillShowcaseEnglish", for
// screenshots of a skill drag with its area frame in both languages.
#include <string>

#include "engine/scene/Node.h"

namespace engine {
class Engine;
}

namespace game {

class World;

class SkillShowcase : public engine::Node {
public:
    explicit SkillShowcase(std::string name = "SkillShowcase") : Node(std::move(name)) {}

    World* world = nullptr;
    int english = 0;  // the language the scene shows: 1 English, 0 Chinese

    // Registers both showcase scenes.
    static void Register(engine::Engine& engine);
    // The language, once World has read the preferences.
    void Awake() override;
    // The skills, the industry and the blocks.
    void Start() override;
};

}  // namespace game
