/*
 * Works out a track's value at a moment by easing between the two keys around it.
 */
#include "engine/anim/AnimState.h"

namespace engine {

float AnimTrack::Sample(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // Tracks have a handful of keys: a straight walk beats a binary search.
    std::size_t next = 1;
    while (next < keys.size() && keys[next].time < t) ++next;
    // Here a.time < t <= b.time; a lone key was answered by the tests above, so b exists.
    const AnimKey& a = keys[next - 1];
    const AnimKey& b = keys[next];
    float span = b.time - a.time;
    float u = span > 0 ? (t - a.time) / span : 1.0f;
    // Halfway, u = 0.5 becomes 0.75 with EaseOut and 0.25 with EaseIn.
    switch (b.ease) {
        case AnimEase::Linear: break;
        case AnimEase::EaseOut: u = 1 - (1 - u) * (1 - u); break;
        case AnimEase::EaseIn: u = u * u; break;
        case AnimEase::Step: u = t >= b.time ? 1.0f : 0.0f; break;
    }
    return a.value + (b.value - a.value) * u;
}

}  // namespace engine
