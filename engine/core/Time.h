#pragma once
// The clock every node reads: frame durations, the global time scale and the
// fixed step. Owned by the engine; filled in once per frame.

namespace engine {

struct Time {
    float deltaTime = 0;          // scaled duration of this frame (fixedDeltaTime inside a fixed step)
    float unscaledDeltaTime = 0;  // real duration of this frame
    float timeScale = 1;          // 0 stops fixed steps and scaled animation
    float fixedDeltaTime = 0.02f; // one fixed step: 50 per second
    double time = 0;              // scaled time since start
    double unscaledTime = 0;      // real time since start
    long frameCount = 0;
    long fixedStepCount = 0;      // fixed steps run since start
    bool inFixedStep = false;
};

}  // namespace engine
