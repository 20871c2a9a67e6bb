#pragma once
// A horizontal slider: a value between minValue and maxValue shown by a knob
// on a track. A press on the track puts the value under the pointer, and the
// knob follows the pointer while it is held; keys step it (Step). Listeners
// hear every change of the value, whoever made it.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class Slider : public Node {
public:
    explicit Slider(std::string name = "Slider");

    float minValue = 0;
    float maxValue = 1;
    float step = 0.1f;  // one key press
    bool interactable = true;
    Node* fill = nullptr;  // an image filled up to the value (Horizontal fill), or none
    Node* knob = nullptr;  // moved along the track, or none
    std::vector<std::function<void(float)>> onValueChanged;

    // Builds the track, fill and knob children with these pictures (or plain colours).
    static Slider* Create(Node& parent, const std::string& name, Color track, Color fillColor,
                          const std::string& knobPicture);

    float Value() const { return value_; }
    // Clamps to the range; listeners are called when the value changes.
    void SetValue(float value);
    // The same without calling the listeners (a value read from the preferences).
    void SetValueWithoutNotify(float value);
    // One step up (direction 1) or down (-1), as the arrow keys do.
    void Step(int direction);
    // The value under a screen point (clamped to the track's ends).
    float ValueAt(Vec2 screen) const;
    bool Dragging() const { return dragging_; }

    bool HandlesPointer() const override { return true; }
    bool OnPointerDown(PointerEvent& e) override;
    bool OnPointerUp(PointerEvent& e) override;
    void Update(float deltaTime) override;
    void OnDisable() override { dragging_ = false; }

private:
    float Clamp(float v) const;
    void Place();

    float value_ = 0;
    bool dragging_ = false;
    int pointerId_ = -1;
};

}  // namespace engine
