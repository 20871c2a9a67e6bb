#pragma once
// Critically damped ease-in/ease-out motion towards a target (the smoothing
// of Game Programming Gems 4, "Critically Damped Ease-In/Ease-Out
// Smoothing"), without a speed limit. Pure: the caller keeps the velocity.
#include "engine/core/Math.h"

namespace game {

// One step of length dt from current towards target with the smoothing time
// smoothTime (> 0); updates velocity. A step that would pass the target stops
// on it with zero velocity.
engine::Vec2 SmoothDamp(engine::Vec2 current, engine::Vec2 target, engine::Vec2& velocity, float smoothTime,
                        float dt);

}  // namespace game
