/*
 * Takes one snapshot of mouse and first finger per pass, then lets each Button call test itself
 * against it and record a draw command. BeginPass must run before the pass's buttons; active_
 * carries the held press from pass to pass.
 */
#include "engine/ui/ImmediateGui.h"

#include <functional>

#include "engine/input/Input.h"

namespace engine {

void ImmediateGui::BeginPass(const Input& input, Vec2 screen) {
    commands_.clear();
    // The primary mouse button or the first finger; top-left origin like the rectangles.
    Vec2 p = input.MousePosition();
    pressed_ = input.GetMouseButtonDown(0);
    released_ = input.GetMouseButtonUp(0);
    held_ = input.GetMouseButton(0);
    if (input.TouchCount() > 0) {
        const Touch& t = input.GetTouch(0);
        p = t.position;
        pressed_ = pressed_ || t.phase == TouchPhase::Began;
        released_ = released_ || t.phase == TouchPhase::Ended;
        held_ = held_ || t.phase == TouchPhase::Moved || t.phase == TouchPhase::Stationary;
        if (t.phase == TouchPhase::Canceled) active_ = 0;
    }
    pointer_ = {p.x, screen.y - p.y};
    // The release pass keeps active_, because Button still has to compare it with its own id to
    // report the click.
    if (!held_ && !released_) active_ = 0;
}

uint64_t ImmediateGui::Id(const Rect& rect, const std::string& label) {
    uint64_t h = std::hash<std::string>{}(label);
    // Coordinates count in eighths of a pixel: 10.5 gives 84.
    auto mix = [&h](float v) { h = h * 1315423911u + static_cast<uint64_t>(static_cast<int64_t>(v * 8)); };
    mix(rect.x);
    mix(rect.y);
    mix(rect.width);
    mix(rect.height);
    // The low bit is set so that no id is 0, the value for no held press.
    return h | 1;
}

bool ImmediateGui::Button(const Rect& rect, const std::string& label) {
    uint64_t id = Id(rect, label);
    bool over = rect.Contains(pointer_);
    bool clicked = false;
    if (pressed_ && over) active_ = id;
    if (released_ && active_ == id) {
        clicked = over;
        active_ = 0;
    }
    commands_.push_back({rect, label, over, active_ == id});
    return clicked;
}

}  // namespace engine
