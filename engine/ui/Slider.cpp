/*
 * Turns presses, drags and steps into a value clamped to the range, and mirrors that value in the
 * fill and knob. A press remembers its pointer, Update follows that pointer through the event
 * system each frame, and the release sets the final value. These paths and Step all go through
 * SetValue, which moves the knob before it calls the listeners.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Engine.h"
#include "engine/ui/EventSystem.h"

namespace engine {

Slider::Slider(std::string name) : Node(std::move(name)) {}

Slider* Slider::Create(Node& parent, const std::string& name, Color track, Color fillColor,
                       const std::string& knobPicture) {
    Slider* s = parent.Add<Slider>(name);
    // The slider's own rectangle catches presses a little beyond the thin track.
    s->AddImage("", Color::Clear());
    Node* bar = s->Add<Node>("Track");
    bar->SetAnchored({0, 0.5f}, {0, 0.5f}, {0, 0}, {0, 14});
    bar->anchorMax = Vec2(1, 0.5f);
    // Track, fill and knob are not raycast targets, which leaves the slider's own transparent
    // image to catch the press.
    bar->AddImage("", track).raycastTarget = false;
    Node* f = bar->Add<Node>("Fill");
    f->SetStretch(2, 2, 2, 2);
    Image& fi = f->AddImage("", fillColor);
    fi.fillMethod = FillMethod::Horizontal;
    fi.raycastTarget = false;
    s->fill = f;
    Node* k = s->Add<Node>("Knob");
    k->SetAnchored({0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {44, 44});
    k->AddImage(knobPicture).raycastTarget = false;
    s->knob = k;
    s->Place();
    return s;
}

float Slider::Clamp(float v) const {
    // NaN would pass through std::clamp unchanged. The bounds are sorted below because std::clamp
    // needs the lower one first, so a reversed range works too.
    if (std::isnan(v)) return minValue;
    return std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
}

void Slider::SetValueWithoutNotify(float value) {
    value_ = Clamp(value);
    Place();
}

void Slider::SetValue(float value) {
    float v = Clamp(value);
    if (v == value_) return;
    value_ = v;
    Place();
    auto listeners = onValueChanged;  // a listener may change the list
    for (auto& l : listeners)
        if (l) l(value_);
}

void Slider::Step(int direction) {
    if (!interactable) return;
    SetValue(value_ + static_cast<float>(direction) * step);
}

float Slider::ValueAt(Vec2 screen) const {
    Rect r = LocalRect();
    if (r.width <= 0) return value_;
    float t = std::clamp((ScreenToLocal(screen).x - r.x) / r.width, 0.0f, 1.0f);
    // With a range of 0 to 10 and a width of 200, a point 50 from the left edge gives t = 0.25 and
    // the value 2.5.
    return minValue + t * (maxValue - minValue);
}

void Slider::Place() {
    float range = maxValue - minValue;
    // An empty range puts the knob at the left end instead of dividing by zero.
    float t = range != 0 ? (value_ - minValue) / range : 0;
    if (fill && fill->image) fill->image->fillAmount = t;
    if (knob) {
        knob->anchorMin = Vec2(t, 0.5f);
        knob->anchorMax = Vec2(t, 0.5f);
    }
    if (GetEngine()) GetEngine()->ForceRedraw();
}

bool Slider::OnPointerDown(PointerEvent& e) {
    if (!interactable) return true;
    dragging_ = true;
    pointerId_ = e.pointerId;
    SetValue(ValueAt(e.position));
    return true;
}

bool Slider::OnPointerUp(PointerEvent& e) {
    if (dragging_ && e.pointerId == pointerId_) {
        SetValue(ValueAt(e.position));
        dragging_ = false;
    }
    return true;
}

void Slider::Update(float) {
    if (!dragging_ || !GetEngine()) return;
    const PointerEvent* p = GetEngine()->events().Pointer(pointerId_);
    // The drag ends with the last value kept when the pointer is gone or its press belongs to
    // another node.
    if (!p || p->pointerPress != this) {
        dragging_ = false;
        return;
    }
    SetValue(ValueAt(p->position));
}

}  // namespace engine
