#pragma once
// Keyboard and controller play of the menus: the arrow keys and Tab (the
// D-pad or the left stick) move a highlight over the choices of the panel on
// top (the menu's items, the settings panel's controls, the credits' close
// button, the technology and hero cards of the battle), Enter or Space (A)
// chooses, and Left and Right move a highlighted slider. The highlight is the pointer's own: a menu
// item grows and sounds, a button takes its hover tint. Escape is World's.
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Node.h"

namespace game {

class World;

class KeyboardFocus : public engine::Node {
public:
    // The knob of a highlighted slider grows by this much.
    static constexpr float kKnobScale = 1.3f;
    // A slider's child shown while it has the keys (its frame), if it has one.
    static constexpr const char* kSliderFocusName = "Focus";

    explicit KeyboardFocus(std::string name = "KeyboardFocus") : Node(std::move(name)) {}

    World* world = nullptr;

    // The choices the keys move over now, in order (empty: nothing to choose).
    std::vector<engine::Node*> Choices() const;
    // The highlighted choice, or none.
    engine::Node* Focused() const { return focused_; }
    // Moves the highlight by step choices (wrapping); from none, 1 takes the first, -1 the last.
    void Move(int step);
    // Chooses the highlighted choice as a click would.
    void Activate();

    void Update(float deltaTime) override;
    nlohmann::json DumpState() const;

private:
    void Focus(engine::Node* node);
    void Unmark(engine::Node* node);
    void Mark(engine::Node* node);
    engine::Node* focused_ = nullptr;
};

}  // namespace game
