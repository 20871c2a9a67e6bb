#include "game/effects/Buff.h"

#include "engine/anim/AnimController.h"
#include "engine/scene/Engine.h"

namespace game {

Buff::Buff(std::string name) : Node(std::move(name)) {}

void Buff::Awake() {
    if (engine::Engine* e = GetEngine()) animator.SetController(e->anims().Get("buff"));
    animator.SetTarget(this);
    animator.RegisterEvent("CloseBuff", [this] { CloseBuff(); });
}

void Buff::FlashAt(engine::Vec2 worldPosition) {
    SetActive(true);
    SetWorldPosition(worldPosition);
    animator.SetEnabled(false);
    animator.SetEnabled(true);
}

void Buff::Update(float deltaTime) {
    // Without its animation the effect is over at once.
    if (!animator.HasMotion()) {
        CloseBuff();
        return;
    }
    float unscaled = GetEngine() ? GetEngine()->time().unscaledDeltaTime : deltaTime;
    animator.Update(deltaTime, unscaled);
}

void Buff::CloseBuff() { SetActive(false); }

}  // namespace game
