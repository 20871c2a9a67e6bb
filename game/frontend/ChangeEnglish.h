#pragma once
// The language component of the menu and battle scenes. The language is
// chosen once, at the first start, and never changes while the game runs, so
// there is nothing to switch: every screen reads MenuData.english when it
// fills its texts. Kept so that the scenes' references stay whole.
#include "engine/scene/Node.h"

namespace game {

class World;

class ChangeEnglish : public engine::Node {
public:
    explicit ChangeEnglish(std::string name = "ChangeEnglish") : Node(std::move(name)) {}

    World* world = nullptr;
    bool inBattle = false;

    // Each does nothing: the language stays as it was chosen.
    void ChangeEsc() {}
    void ChangeMenu() {}
    void ChangeBattle() {}
};

}  // namespace game
