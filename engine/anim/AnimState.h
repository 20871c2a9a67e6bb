#pragma once
// One state of an animation controller: a clip of keyframe tracks over a fixed
// duration, played once or looped, with events at named points in time. Pure
// data plus sampling; the Animator plays it.
#include <string>
#include <vector>

namespace engine {

// How a track moves into a key from the key before it.
enum class AnimEase {
    Linear,   // straight line
    EaseOut,  // fast start, gentle arrival
    EaseIn,   // gentle start, fast arrival
    Step,     // hold the previous value, jump at this key's time
};

struct AnimKey {
    float time = 0;  // seconds from the start of the state
    float value = 0;
    AnimEase ease = AnimEase::Linear;  // the way into this key
};

// One animated property of one object below the target.
struct AnimTrack {
    std::string path;      // child path, "" for the target itself
    std::string property;  // e.g. "alpha", "scaleX"
    std::vector<AnimKey> keys;  // sorted by time, at least one

    // The value at time t: the first key's value before it, the last's after it.
    float Sample(float t) const;
};

// A named operation called when the state's time passes `time`.
struct AnimEvent {
    float time = 0;
    std::string function;
};

class AnimState {
public:
    std::string name;
    float duration = 0;  // seconds; a state with duration 0 ends at once
    bool loop = false;
    float speed = 1;     // playback rate multiplier
    std::vector<AnimTrack> tracks;
    std::vector<AnimEvent> events;  // sorted by time
};

}  // namespace engine
