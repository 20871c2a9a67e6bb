/*
 * Fades a light by a single countdown, disAppear, and spins its two images. Build and StartLight
 * pick the starting count and alpha; FixedUpdate then lowers the count and derives the alpha from
 * it, while Update turns the images by frame time. At zero the skill bar refreshes and the node
 * hides.
 */
#include "game/effects/RotateLight.h"

#include "game/bar/ButtomUI.h"
#include "game/board/World.h"

namespace game {

namespace {

// Half strength of the short variant.
constexpr float kHalfAlpha = 0.5f;
// Fade-out alpha per counter step; fade-in alpha per step below kFadeInBelow.
constexpr float kFadeOutRate = 0.01f;
constexpr float kFadeInRate = 0.02f;

}  // namespace

RotateLight::RotateLight(std::string name) : Node(std::move(name)) {}

void RotateLight::SetAlpha(float alpha) {
    if (image1 && image1->image) image1->image->color = engine::Color(v1.r, v1.g, v1.b, alpha);
    if (image2 && image2->image) image2->image->color = engine::Color(v2.r, v2.g, v2.b, alpha);
}

void RotateLight::Build() {
    SetActive(true);
    SetAlpha(0);
    disAppear = kBuildSteps;
}

void RotateLight::StartLight(bool ifDisAppear) {
    SetActive(true);
    SetAlpha(kHalfAlpha);
    disAppear = ifDisAppear ? kShortFade : kShortHold;
}

void RotateLight::Update(float deltaTime) {
    if (image1) image1->rotation += kTurnDegrees * deltaTime;
    if (image2) image2->rotation -= kTurnDegrees * deltaTime;
}

void RotateLight::FixedUpdate() {
    if (stay) return;
    disAppear -= 1;
    int a = disAppear;
    if (a <= kFadeOutFrom) {
        SetAlpha(static_cast<float>(a) * kFadeOutRate);
        if (a <= 0) {
            if (world && world->buttomUI) world->buttomUI->UpdateSkill();
            SetActive(false);
            disAppear = kShortHold;
        }
    } else if (a < kFadeInBelow) {
        // After Build, counts 79 to 75 leave the alpha at 0; then 74 gives (75 - 74) * 0.02 = 0.02
        // and 51 gives 0.48, just below the 0.5 where the fade-out takes over.
        SetAlpha(static_cast<float>(kFadeInBelow - a) * kFadeInRate);
    }
}

}  // namespace game
