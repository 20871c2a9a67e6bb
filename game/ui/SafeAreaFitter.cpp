/*
 * Turns the screen's safe area into anchors and a scale for a container whose size stays at the
 * reference frame. Refresh, run from LateUpdate and before each draw, compares the current inputs
 * with the stored ones and calls Apply only on a difference.
 */
#include "game/ui/SafeAreaFitter.h"

#include <algorithm>
#include <memory>

#include "engine/scene/Engine.h"

namespace game {

using engine::Rect;
using engine::Vec2;

// Clamps edges rather than sizes: x -50 with width 500 becomes 0 to 450, not 0 to 500.
Rect SafeAreaFitter::ClampSafeArea(Vec2 viewport, Rect safe) {
    float xMin = std::clamp(safe.x, 0.0f, viewport.x);
    float xMax = std::clamp(safe.x + safe.width, xMin, viewport.x);
    float yMin = std::clamp(safe.y, 0.0f, viewport.y);
    float yMax = std::clamp(safe.y + safe.height, yMin, viewport.y);
    if (xMax > xMin && yMax > yMin) return {xMin, yMin, xMax - xMin, yMax - yMin};
    return {0, 0, viewport.x, viewport.y};
}

Rect SafeAreaFitter::ContentRect(Vec2 viewport, Rect safeArea) {
    Rect a = ClampSafeArea(viewport, safeArea);
    // The tighter axis decides: a 2400 x 1080 area gives min(1.25, 1) = 1, so the content is 1920
    // wide and starts at x 240.
    float s = std::min(a.width / ReferenceSize.x, a.height / ReferenceSize.y);
    float w = ReferenceSize.x * s, h = ReferenceSize.y * s;
    return {a.x + (a.width - w) / 2, a.y + (a.height - h) / 2, w, h};
}

Rect SafeAreaFitter::ParentRectNow() const {
    // The parent's rectangle in its own units (the canvas for a root object's child).
    if (!Parent()) return {};
    return Parent()->LocalRect();
}

void SafeAreaFitter::ApplyForViewport(Vec2 viewport, Rect safeArea) {
    if (!mask) mask = std::make_unique<engine::Mask>();
    mask->enabled = true;
    if (!Parent()) return;
    Rect parent = ParentRectNow();
    // Guards the divisions below; the last values stay unrecorded, so a later Refresh can try
    // again.
    if (viewport.x <= 0 || viewport.y <= 0 || parent.width <= 0 || parent.height <= 0) return;
    Rect c = ContentRect(viewport, safeArea);
    lastViewport = viewport;
    lastSafeArea = safeArea;
    lastParentRect = parent;
    pivot = {0.5f, 0.5f};
    anchorMin = anchorMax = {(c.x + c.width / 2) / viewport.x, (c.y + c.height / 2) / viewport.y};
    anchoredPosition = {0, 0};
    sizeDelta = ReferenceSize;
    // Converts viewport pixels to parent units: 960 of 1920 pixels in a parent 1920 wide gives a
    // scale of 0.5.
    localScale = {c.width / viewport.x * parent.width / ReferenceSize.x,
                  c.height / viewport.y * parent.height / ReferenceSize.y};
}

void SafeAreaFitter::Apply() {
    if (engine::Engine* e = GetEngine()) ApplyForViewport(e->ScreenSize(), e->SafeArea());
}

void SafeAreaFitter::Refresh() {
    engine::Engine* e = GetEngine();
    if (!e || !Parent()) return;
    Vec2 viewport = e->ScreenSize();
    if (e->SafeArea() == lastSafeArea && (viewport - lastViewport).SqrMagnitude() < 1e-10f &&
        ParentRectNow() == lastParentRect)
        return;
    Apply();
}

void SafeAreaFitter::OnEnable() {
    if (engine::Engine* e = GetEngine()) beforeDraw_ = e->AddBeforeDrawListener([this] { Refresh(); });
    Apply();
}

void SafeAreaFitter::OnDisable() {
    if (engine::Engine* e = GetEngine(); e && beforeDraw_) e->RemoveBeforeDrawListener(beforeDraw_);
    beforeDraw_ = 0;
}

}  // namespace game
