#pragma once
// One floating number: a resource icon and an amount that rise over the board
// and fade when something yields a resource. The board keeps a pool of them
// (World::floatUIs) and reuses the oldest; each hides itself when its rise ends.
#include <string>

#include "game/effects/OneShotEffect.h"

namespace game {

class FloatUI : public OneShotEffect {
public:
    explicit FloatUI(std::string name = "FloatUI");

    engine::Node* image = nullptr;  // the resource icon
    engine::Node* text = nullptr;   // the amount

    // Hooks the rise's end event.
    void Awake() override;
    // Starts the rise from its beginning (also for a number taken over in mid-rise).
    void Rise();
    // End of the rise: the number hides until it is taken again.
    void EndAnimator();

protected:
    bool FinishWithoutMotion() override;
};

}  // namespace game
