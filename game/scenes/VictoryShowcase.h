#pragma once
// A look-book of the victory: the battle scene late in the last era, with a
// full board that has only three free cells, the statistics of a long game
// and every technology but the last chosen, its culture at the need, so that
// opening the technology panel and taking the one card on offer wins.
// Scenes "VictoryShowcase" (Chinese), "VictoryShowcaseEnglish" and the other
// languages' (Showcase::SceneName).
#include "game/scenes/Showcase.h"

namespace engine {
class Engine;
}

namespace game {

class World;

class VictoryShowcase : public Showcase {
public:
    explicit VictoryShowcase(std::string name = "VictoryShowcase") : Showcase(std::move(name)) {}

    // Registers the showcase scene in every language.
    static void Register(engine::Engine& engine, GameServices& services);
    // The language and a locked Hero Mode, once World has read the preferences.
    void Awake() override;
    // The late board, the calendar, the statistics and the technologies.
    void Start() override;
};

}  // namespace game
