#pragma once
// A look-book of the skills: the battle scene with several skills in the bar,
// industry to pay for them and a board with food, beasts and a war to use
// them on. Scenes "SkillShowcase" (Chinese) and "SkillShowcaseEnglish", for
// screenshots of a skill drag with its area frame in every language.
#include <string>

#include "game/scenes/Showcase.h"

namespace engine {
class Engine;
}

namespace game {

class World;

class SkillShowcase : public Showcase {
public:
    explicit SkillShowcase(std::string name = "SkillShowcase") : Showcase(std::move(name)) {}

    // Registers the showcase scene in every language.
    static void Register(engine::Engine& engine, GameServices& services);
    // The skills, the industry and the blocks.
    void Start() override;
};

}  // namespace game
