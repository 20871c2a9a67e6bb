#include "game/effects/Boom.h"

#include "engine/anim/AnimController.h"
#include "engine/scene/Engine.h"

namespace game {

Boom::Boom(std::string name) : Node(std::move(name)) {}

void Boom::Awake() {
    if (engine::Engine* e = GetEngine()) animator.SetController(e->anims().Get("boom"));
    animator.SetTarget(this);
    animator.RegisterEvent("EndBoom", [this] { EndBoom(); });
}

void Boom::Blast() {
    animator.SetEnabled(false);
    animator.SetEnabled(true);
}

void Boom::Update(float deltaTime) {
    // Without its animation the effect is over at once.
    if (!animator.HasMotion()) {
        EndBoom();
        return;
    }
    float unscaled = GetEngine() ? GetEngine()->time().unscaledDeltaTime : deltaTime;
    animator.Update(deltaTime, unscaled);
}

void Boom::EndBoom() { SetActive(false); }

}  // namespace game
