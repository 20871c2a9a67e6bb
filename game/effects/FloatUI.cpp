#include "game/effects/FloatUI.h"

namespace game {

FloatUI::FloatUI(std::string name) : OneShotEffect(std::move(name)) {}

void FloatUI::Awake() {
    UseAnimation("floatUI");
    animator.RegisterEvent("EndAnimator", [this] { EndAnimator(); });
}

void FloatUI::Rise() { Replay(); }

void FloatUI::EndAnimator() { SetActive(false); }

bool FloatUI::FinishWithoutMotion() {
    // Without its animation the effect is over at once.
    EndAnimator();
    return true;
}

}  // namespace game
