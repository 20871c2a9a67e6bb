#pragma once
// The immediate-mode button layer: code asks for a button on every interface
// pass and learns at once whether it was clicked; nothing is kept between
// passes but which button holds the press. Buttons draw above everything
// else. Rectangles are screen pixels with the origin at the top left.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Input;

class ImmediateGui {
public:
    struct Command {
        Rect rect;  // top-left origin, pixels
        std::string label;
        bool hot = false;     // pointer over it
        bool active = false;  // holding the press
    };

    // Starts a pass with this frame's input.
    void BeginPass(const Input& input, Vec2 screen);
    // Draws a button; true on the pass where a press that began on it is released over it.
    bool Button(const Rect& rect, const std::string& label);
    // What this pass drew.
    const std::vector<Command>& Commands() const { return commands_; }
    // Forgets a held press (focus loss).
    void Cancel() { active_ = 0; }

private:
    static uint64_t Id(const Rect& rect, const std::string& label);

    std::vector<Command> commands_;
    Vec2 pointer_;
    bool pressed_ = false, released_ = false, held_ = false;
    uint64_t active_ = 0;
};

}  // namespace engine
