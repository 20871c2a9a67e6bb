#pragma once
// Plans one frame of the fixed-timestep loop: how many fixed steps to run and
// how much scaled time is carried to the next frame. Pure, so it is tested
// with a table of cases.
#include <cstdint>

namespace engine {

struct FramePlan {
    int fixedSteps = 0;        // fixed steps to run this frame
    int64_t leftoverUs = 0;    // scaled time carried to the next frame
    int64_t frameUs = 0;       // the frame's real duration after capping
    int64_t scaledFrameUs = 0; // the frame's game-time duration
    bool dropped = false;      // steps were dropped to stay responsive
};

struct FramePlanner {
    // 50 fixed steps per second.
    static constexpr int64_t kFixedStepUs = 20000;
    // At most this many steps per frame; a slow frame drops the rest instead
    // of spiralling into ever longer frames.
    static constexpr int kMaxStepsPerFrame = 5;
    // A frame never counts as longer than this (a debugger stop, a dragged
    // window): like the common 1/3 s cap for the frame duration.
    static constexpr int64_t kMaxFrameUs = 333333;

    static FramePlan Plan(int64_t elapsedUs, float timeScale, int64_t leftoverUs,
                          int64_t fixedStepUs = kFixedStepUs, int maxSteps = kMaxStepsPerFrame);
};

}  // namespace engine
