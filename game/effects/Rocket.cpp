#include "game/effects/Rocket.h"

#include "game/bar/ButtomUI.h"
#include "game/board/World.h"

namespace game {

Rocket::Rocket(std::string name) : OneShotEffect(std::move(name)) {}

void Rocket::Awake() {
    UseAnimation("rocket");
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
    Replay();
}

bool Rocket::FinishWithoutMotion() {
    if (!animator.IsEnabled()) return false;
    // Without its animation the launch still happens, all in one frame.
    animator.SetEnabled(false);
    MoveSteel();
    StartFire();
    StartFly();
    return true;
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
