#pragma once
// One explosion over the board, shown when a nuclear bomb lands. The board
// keeps a pool of them (World::booms) used in turn; each plays its blast once
// and hides itself at the end. The board shake is World's.
#include <string>

#include "game/effects/OneShotEffect.h"

namespace game {

class Boom : public OneShotEffect {
public:
    explicit Boom(std::string name = "Boom");

    // Hooks the blast's end event.
    void Awake() override;
    // Plays the blast from its beginning (also for an explosion taken over in mid-blast).
    void Blast();
    // End of the blast: hidden until taken again.
    void EndBoom();

protected:
    bool FinishWithoutMotion() override;
};

}  // namespace game
