#include "game/effects/FloatUI.h"

#include "engine/anim/AnimController.h"
#include "engine/scene/Engine.h"

namespace game {

FloatUI::FloatUI(std::string name) : Node(std::move(name)) {}

void FloatUI::Awake() {
    if (engine::Engine* e = GetEngine()) animator.SetController(e->anims().Get("floatUI"));
    animator.SetTarget(this);
    animator.RegisterEvent("EndAnimator", [this] { EndAnimator(); });
}

void FloatUI::Rise() {
    animator.SetEnabled(false);
    animator.SetEnabled(true);
}

void FloatUI::Update(float deltaTime) {
    // Without its animation the effect is over at once.
    if (!animator.HasMotion()) {
        EndAnimator();
        return;
    }
    float unscaled = GetEngine() ? GetEngine()->time().unscaledDeltaTime : deltaTime;
    animator.Update(deltaTime, unscaled);
}

void FloatUI::EndAnimator() { SetActive(false); }

}  // namespace game
