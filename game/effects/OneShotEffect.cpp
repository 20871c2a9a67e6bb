/*
 * Ties an animator to its scene node: a subclass picks the animation with UseAnimation and
 * restarts it with Replay, and Update advances it each frame.
 */
#include "game/effects/OneShotEffect.h"

#include "engine/anim/AnimLibrary.h"
#include "engine/scene/Engine.h"

namespace game {

void OneShotEffect::UseAnimation(const std::string& name) {
    if (engine::Engine* e = GetEngine()) animator.SetController(e->anims().Get(name));
    animator.SetTarget(this);
}

void OneShotEffect::Replay() {
    animator.SetEnabled(false);
    animator.SetEnabled(true);
}

void OneShotEffect::Update(float deltaTime) {
    // If the fallback returns false, the animator is still updated this frame.
    if (!animator.HasMotion() && FinishWithoutMotion()) return;
    float unscaled = GetEngine() ? GetEngine()->time().unscaledDeltaTime : deltaTime;
    animator.Update(deltaTime, unscaled);
}

}  // namespace game
