#pragma once
// A clickable node: tints its image by state and calls its click listeners
// when a press and a release land on it.
#include <functional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Button {
    bool interactable = true;
    Color normalColor = Color::White();
    Color highlightedColor = Color(0.96f, 0.96f, 0.96f, 1);
    Color pressedColor = Color(0.78f, 0.78f, 0.78f, 1);
    Color disabledColor = Color(0.78f, 0.78f, 0.78f, 0.5f);
    std::vector<std::function<void()>> onClick;

    // Set by the event system.
    bool hovered = false;
    bool pressed = false;

    void AddListener(std::function<void()> listener) { onClick.push_back(std::move(listener)); }
    void RemoveAllListeners() { onClick.clear(); }
    // The tint for the current state.
    Color CurrentTint(bool groupsInteractable) const {
        if (!interactable || !groupsInteractable) return disabledColor;
        if (pressed) return pressedColor;
        if (hovered) return highlightedColor;
        return normalColor;
    }
};

}  // namespace engine
