#include "game/effects/Buff.h"

namespace game {

Buff::Buff(std::string name) : OneShotEffect(std::move(name)) {}

void Buff::Awake() {
    UseAnimation("buff");
    animator.RegisterEvent("CloseBuff", [this] { CloseBuff(); });
}

void Buff::FlashAt(engine::Vec2 worldPosition) {
    SetActive(true);
    SetWorldPosition(worldPosition);
    Replay();
}

void Buff::CloseBuff() { SetActive(false); }

bool Buff::FinishWithoutMotion() {
    // Without its animation the effect is over at once.
    CloseBuff();
    return true;
}

}  // namespace game
