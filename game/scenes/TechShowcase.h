#pragma once
// A look-book of the technology panel: the battle scene with a few blocks on
// the board and the culture stock at the need of the next technology, so that
// a click on the culture slot opens the panel. Scenes "TechShowcase" (Chinese)
// and "TechShowcaseEnglish" (and the other languages', Showcase::SceneName),
// for screenshots of the panel in every language.
#include "game/scenes/Showcase.h"

namespace engine {
class Engine;
}

namespace game {

class World;

class TechShowcase : public Showcase {
public:
    explicit TechShowcase(std::string name = "TechShowcase") : Showcase(std::move(name)) {}

    // Registers the showcase scene in every language.
    static void Register(engine::Engine& engine, GameServices& services);
    // Blocks on the board and culture at the need.
    void Start() override;
};

}  // namespace game
