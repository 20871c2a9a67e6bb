#include "game/effects/Boom.h"

#include "engine/anim/AnimController.h"
#include "engine/scene/Engine.h"

namespace game {

namespace {

std::shared_ptr<const engine::AnimController> BlastAnimation() {
    static std::shared_ptr<const engine::AnimController> controller = engine::AnimController::Load("boom");
    return controller;
}

}  // namespace

Boom::Boom(std::string name) : Node(std::move(name)) {}

void Boom::Awake() {
    animator.SetController(BlastAnimation());
    animator.SetTarget(this);
    animator.RegisterEvent("EndBoom", [this] { EndBoom(); });
}

void Boom::Blast() {
    animator.SetEnabled(false);
    animator.SetEnabled(true);
}

void Boom::Update(float deltaTime) {
    float unscaled = GetEngine() ? GetEngine()->time().unscaledDeltaTime : deltaTime;
    animator.Update(deltaTime, unscaled);
}

void Boom::EndBoom() { SetActive(false); }

}  // namespace game
