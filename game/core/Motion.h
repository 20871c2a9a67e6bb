#pragma once
// The smoothed slide of a block towards its aim, one fixed step at a time
// (the critically damped spring of the usual game-engine smoothing), on plain
// board coordinates.
namespace game {

struct Motion {
    struct Point {
        float x = 0;
        float y = 0;
    };
    // The position one step of dt seconds later; velocity is the slide's
    // state, carried from step to step. Passing the target stops on it.
    static Point SmoothDamp(Point current, Point target, Point& velocity, float smoothTime, float dt);
    static float Distance(Point a, Point b);
};

}  // namespace game
