#pragma once
// The light that turns over a newly built wonder: it waits a moment, fades
// in, then fades out and hides, and when it is gone the skill bar refreshes
// (the wonder skill costs more with every wonder). Its fade runs on the fixed
// step; its two ray images turn slowly in opposite directions while shown.
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Node.h"

namespace game {

class World;

class RotateLight : public engine::Node {
public:
    // Fade counter after Build: 5 steps of waiting, 24 of fading in, 50 of fading out.
    static constexpr int kBuildSteps = 80;
    // Counter values of the short variant: fade out from half strength.
    static constexpr int kShortFade = 50;
    static constexpr int kShortHold = 51;
    // From this counter value down the light fades out (alpha = counter / 100).
    static constexpr int kFadeOutFrom = 50;
    // Below this counter value (down to kFadeOutFrom + 1) it fades in.
    static constexpr int kFadeInBelow = 75;
    // Turning speed of the rays, degrees per second.
    static constexpr float kTurnDegrees = 24;

    explicit RotateLight(std::string name = "RotateLight");

    engine::Node* image1 = nullptr;
    engine::Node* image2 = nullptr;
    engine::Color v1{0.8f, 0.68f, 0.59f, 1};
    engine::Color v2{0.79f, 0.74f, 0.54f, 1};
    int disAppear = 0;
    World* world = nullptr;
    bool stay = false;  // the light does not fade

    // The wonder light from its beginning; the caller has placed it on the wonder.
    void Build();
    // Shows the light at half strength; it fades out from there.
    void StartLight(bool ifDisAppear);
    void Update(float deltaTime) override;
    void FixedUpdate() override;

private:
    void SetAlpha(float alpha);
};

}  // namespace game
