#include "game/core/Motion.h"

#include <algorithm>
#include <cmath>

namespace game {

Motion::Point Motion::SmoothDamp(Point current, Point target, Point& velocity, float smoothTime, float dt) {
    // A zero smoothing time would divide by zero; keep it just above.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float k = omega * dt;
    // The cubic Taylor fit of exp(-k) from the published smoothing.
    float e = 1.0f / (1.0f + k + 0.48f * k * k + 0.235f * k * k * k);
    Point change{current.x - target.x, current.y - target.y};
    Point temp{(velocity.x + change.x * omega) * dt, (velocity.y + change.y * omega) * dt};
    velocity = {(velocity.x - temp.x * omega) * e, (velocity.y - temp.y * omega) * e};
    Point output{target.x + (change.x + temp.x) * e, target.y + (change.y + temp.y) * e};
    // Passing the target: stop on it.
    Point toTarget{target.x - current.x, target.y - current.y};
    Point beyond{output.x - target.x, output.y - target.y};
    if (toTarget.x * beyond.x + toTarget.y * beyond.y > 0) {
        output = target;
        velocity = {0, 0};
    }
    return output;
}

float Motion::Distance(Point a, Point b) {
    float dx = a.x - b.x, dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace game
