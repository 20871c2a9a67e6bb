#pragma once
// One explosion over the board, shown when a nuclear bomb lands. The board
// keeps a pool of them (World::booms) used in turn; each plays its blast once
// and hides itself at the end. The board shake is World's.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/scene/Node.h"

namespace game {

class Boom : public engine::Node {
public:
    explicit Boom(std::string name = "Boom");

    engine::Animator animator;  // the blast

    // Hooks the blast's end event.
    void Awake() override;
    // Plays the blast from its beginning (also for an explosion taken over in mid-blast).
    void Blast();
    void Update(float deltaTime) override;
    // End of the blast: hidden until taken again.
    void EndBoom();
};

}  // namespace game
