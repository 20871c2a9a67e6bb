#pragma once
// A look-book of the technology panel: the battle scene with a few blocks on
// the board and the culture stock at the need of the next technology, so that
// a click on the culture slot opens the panel. Scenes "TechShowcase" (Chinese)
// and "TechShowcaseEnglish", for screenshots of the panel in both languages.
#include "engine/scene/Node.h"

namespace engine {
class Engine;
}

namespace game {

class World;

class TechShowcase : public engine::Node {
public:
    explicit TechShowcase(std::string name = "TechShowcase") : Node(std::move(name)) {}

    World* world = nullptr;
    int english = 0;  // the language the scene shows: 1 English, 0 Chinese

    // Registers both showcase scenes.
    static void Register(engine::Engine& engine);
    // The language, once World has read the preferences.
    void Awake() override;
    // Blocks on the board and culture at the need.
    void Start() override;
};

}  // namespace game
