#include "game/effects/Boom.h"

namespace game {

Boom::Boom(std::string name) : OneShotEffect(std::move(name)) {}

void Boom::Awake() {
    UseAnimation("boom");
    animator.RegisterEvent("EndBoom", [this] { EndBoom(); });
}

void Boom::Blast() { Replay(); }

void Boom::EndBoom() { SetActive(false); }

bool Boom::FinishWithoutMotion() {
    // Without its animation the effect is over at once.
    EndBoom();
    return true;
}

}  // namespace game
