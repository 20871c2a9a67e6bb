/*
 * Checks how a frame's elapsed time, scaled and added to what earlier frames left over, is turned
 * into whole fixed steps of 20000 microseconds and a new remainder. The first test runs single
 * plans from a table, and the second feeds each remainder into the next plan as a frame loop
 * would.
 */
#include "engine/core/FramePlanner.h"

#include <gtest/gtest.h>

namespace {

using engine::FramePlanner;

struct PlanCase {
    const char* what;
    int64_t elapsedUs;
    float timeScale;
    int64_t leftoverUs;
    int steps;
    int64_t leftoverAfter;
    bool dropped;
};

TEST(FramePlannerTest, PlansStepsAndCarriesTheRest) {
    // In the huge pause 5000000 is cut to 333333. Five steps use 100000, and of the 233333 left
    // the whole steps are dropped: 233333 - 11 * 20000 = 13333.
    const PlanCase cases[] = {
        {"one exact step", 20000, 1, 0, 1, 0, false},
        {"a 60 Hz frame owes a part step", 16667, 1, 0, 0, 16667, false},
        {"the carried part completes a step", 16667, 1, 16667, 1, 13334, false},
        {"two and a half steps", 50000, 1, 0, 2, 10000, false},
        {"double speed", 20000, 2, 0, 2, 0, false},
        {"half speed", 20000, 0.5f, 0, 0, 10000, false},
        {"time stopped runs no step and keeps what was owed", 100000, 0, 7000, 0, 7000, false},
        {"negative scale counts as stopped", 40000, -1, 0, 0, 0, false},
        {"a slow frame is capped at five steps and drops the rest", 200000, 1, 0, 5, 0, true},
        {"a huge pause counts only a third of a second", 5000000, 1, 0, 5, 13333, true},
        {"a clock going backwards is no time at all", -5000, 1, 3000, 0, 3000, false},
        {"zero elapsed with nothing owed", 0, 1, 0, 0, 0, false},
    };
    for (const PlanCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto plan = FramePlanner::Plan(c.elapsedUs, c.timeScale, c.leftoverUs);
        EXPECT_EQ(plan.fixedSteps, c.steps);
        EXPECT_EQ(plan.leftoverUs, c.leftoverAfter);
        EXPECT_EQ(plan.dropped, c.dropped);
    }
}

TEST(FramePlannerTest, StepsOverManyFramesMatchElapsedTime) {
    // 60 Hz frames for ten seconds give 500 steps at 50 per second.
    int64_t leftover = 0;
    int steps = 0;
    for (int i = 0; i < 600; ++i) {
        // Three frames make 16667 + 16667 + 16666 = 50000 exactly, so 600 frames are 10000000
        // microseconds, or 500 steps with no rounding drift.
        auto plan = FramePlanner::Plan(i % 3 == 2 ? 16666 : 16667, 1, leftover);
        leftover = plan.leftoverUs;
        steps += plan.fixedSteps;
    }
    EXPECT_EQ(steps, 500);
}

}  // namespace
