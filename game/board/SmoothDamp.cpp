/*
 * Bridges engine vectors to Motion::SmoothDamp and copies the updated velocity back, so the caller
 * can hand it to the next step.
 */
#include "game/board/SmoothDamp.h"

#include "game/core/Motion.h"

namespace game {

engine::Vec2 SmoothDamp(engine::Vec2 current, engine::Vec2 target, engine::Vec2& velocity, float smoothTime,
                        float dt) {
    Motion::Point v{velocity.x, velocity.y};
    Motion::Point out = Motion::SmoothDamp({current.x, current.y}, {target.x, target.y}, v, smoothTime, dt);
    velocity = engine::Vec2(v.x, v.y);
    return engine::Vec2(out.x, out.y);
}

}  // namespace game
