#include "game/board/SmoothDamp.h"

#include <algorithm>

namespace game {

engine::Vec2 SmoothDamp(engine::Vec2 current, engine::Vec2 target, engine::Vec2& velocity, float smoothTime,
                        float dt) {
    // A zero smoothing time would divide by zero; keep it just above.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float k = omega * dt;
    // The cubic Taylor fit of exp(-k) from the published smoothing.
    float e = 1.0f / (1.0f + k + 0.48f * k * k + 0.235f * k * k * k);
    engine::Vec2 change = current - target;
    engine::Vec2 temp = (velocity + change * omega) * dt;
    velocity = (velocity - temp * omega) * e;
    engine::Vec2 output = target + (change + temp) * e;
    // Passing the target: stop on it.
    engine::Vec2 toTarget = target - current;
    engine::Vec2 beyond = output - target;
    if (toTarget.x * beyond.x + toTarget.y * beyond.y > 0) {
        output = target;
        velocity = engine::Vec2(0, 0);
    }
    return output;
}

}  // namespace game
