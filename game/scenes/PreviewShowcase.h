#pragma once
// A look-book of the drop preview: a Hero Mode board with food to combine,
// a food block to raise into a match, beasts to hunt, skills and heroes in
// the bar and industry to pay for them, the guide and the hero choice put
// away. Scenes "PreviewShowcase" (Chinese), "PreviewShowcaseEnglish" and the
// other languages' (Showcase::SceneName), for screenshots of a held block,
// skill and hero over the board.
#include <string>

#include "game/scenes/Showcase.h"

namespace engine {
class Engine;
}

namespace game {

class PreviewShowcase : public Showcase {
public:
    explicit PreviewShowcase(std::string name = "PreviewShowcase") : Showcase(std::move(name)) {}

    // Registers the showcase scene in every language.
    static void Register(engine::Engine& engine, GameServices& services);
    // The blocks, the skills, the heroes and the industry.
    void Start() override;
};

}  // namespace game
