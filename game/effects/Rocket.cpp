#include "game/effects/Rocket.h"

#include "engine/anim/AnimController.h"
#include "engine/scene/Engine.h"
#include "game/bar/ButtomUI.h"
#include "game/board/World.h"

namespace game {

Rocket::Rocket(std::string name) : Node(std::move(name)) {}

void Rocket::Awake() {
    if (engine::Engine* e = GetEngine()) animator.SetController(e->anims().Get("rocket"));
    animator.SetTarget(this);
    animator.RegisterEvent("StartFly", [this] { StartFly(); });
    animator.RegisterEvent("MoveSteel", [this] { MoveSteel(); });
    animator.RegisterEvent("StartFire", [this] { StartFire(); });
}

void Rocket::Launch() {
    // A rocket taken over in flight starts again on its new pad: it lifts
    // off (and pays) again rather than carrying on from where it was.
    fly = false;
    speed = 0;
    flyCount = 0;
    animator.SetEnabled(false);
    animator.SetEnabled(true);
}

void Rocket::Update(float deltaTime) {
    if (animator.IsEnabled() && !animator.HasMotion()) {
        // Without its animation the launch still happens, all in one frame.
        animator.SetEnabled(false);
        MoveSteel();
        StartFire();
        StartFly();
        return;
    }
    float unscaled = GetEngine() ? GetEngine()->time().unscaledDeltaTime : deltaTime;
    animator.Update(deltaTime, unscaled);
}

void Rocket::FixedUpdate() {
    if (!fly) return;
    if (speed < setSpeed) speed += 1;
    engine::Node* pooled = Parent();
    if (pooled) pooled->anchoredPosition.y += kRisePerSpeed * static_cast<float>(speed);
    flyCount += 1;
    if (flyCount >= kFlySteps) {
        flyCount = 0;
        speed = 0;
        if (pooled) pooled->SetActive(false);
    }
}

void Rocket::StartFly() {
    if (setSpeed == 0) setSpeed = kDefaultTopSpeed;
    fly = true;
    if (!vectory && world) {
        if (world->buttomUI) world->buttomUI->ChangeResource(BlockKind::Culture, kCulturePaid);
        engine::Node* pooled = Parent();
        world->SetFloatUI(pooled ? pooled->anchoredPosition : anchoredPosition, BlockKind::Culture, kCulturePaid);
    }
    speed = 0;
}

void Rocket::MoveSteel() {
    if (!vectory && world && world->sound) world->sound->PlaySound(move);
}

void Rocket::StartFire() {
    if (!vectory && world && world->sound) world->sound->PlaySound(fire);
}

}  // namespace game
