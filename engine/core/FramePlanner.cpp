/*
 * Works in whole microseconds, so the carried remainder gathers no rounding drift: real time is
 * capped, scaled, added to the leftover and divided into fixed steps.
 */
#include "engine/core/FramePlanner.h"

#include <algorithm>
#include <cmath>

namespace engine {

FramePlan FramePlanner::Plan(int64_t elapsedUs, float timeScale, int64_t leftoverUs,
                             int64_t fixedStepUs, int maxSteps) {
    FramePlan plan;
    plan.frameUs = std::clamp<int64_t>(elapsedUs, 0, kMaxFrameUs);
    float scale = (std::isfinite(timeScale) && timeScale > 0) ? timeScale : 0.0f;
    plan.scaledFrameUs = static_cast<int64_t>(std::llround(static_cast<double>(plan.frameUs) * scale));
    if (scale == 0.0f || fixedStepUs <= 0) {
        // Stopped time keeps what was owed, so a paused game resumes evenly.
        plan.leftoverUs = std::max<int64_t>(leftoverUs, 0);
        return plan;
    }
    // With a 20000 step, 3000 left over plus 45000 scaled gives 2 steps and carries 8000.
    int64_t owed = std::max<int64_t>(leftoverUs, 0) + plan.scaledFrameUs;
    int64_t steps = owed / fixedStepUs;
    // With 333333 owed, 16 steps fit but 5 run by default; only the remainder 13333 is carried, so
    // dropped steps do not return next frame.
    if (steps > maxSteps) {
        plan.dropped = true;
        plan.fixedSteps = maxSteps;
        plan.leftoverUs = owed % fixedStepUs;
    } else {
        plan.fixedSteps = static_cast<int>(steps);
        plan.leftoverUs = owed - steps * fixedStepUs;
    }
    return plan;
}

}  // namespace engine
