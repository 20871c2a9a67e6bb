#pragma once
// Keeps an interface container laid out in the fixed 1920 x 1080 reference
// frame, scaled uniformly and centred inside the screen's safe area (the part
// not covered by notches or rounded corners), and clips what lies outside.
// It lays itself out again whenever the screen, safe area or parent changes.
#include "engine/core/Math.h"
#include "engine/scene/Node.h"

namespace game {

class SafeAreaFitter : public engine::Node {
public:
    static constexpr engine::Vec2 ReferenceSize{1920, 1080};

    explicit SafeAreaFitter(std::string name = "SafeArea") : Node(std::move(name)) {}

    engine::Rect lastSafeArea;
    engine::Rect lastParentRect;
    engine::Vec2 lastViewport;

    // The safe area held inside the viewport; the whole viewport when nothing is left.
    static engine::Rect ClampSafeArea(engine::Vec2 viewport, engine::Rect safeArea);
    // The largest 16:9 rectangle centred in the clamped safe area.
    static engine::Rect ContentRect(engine::Vec2 viewport, engine::Rect safeArea);
    // Lays the container out for this viewport and safe area.
    void ApplyForViewport(engine::Vec2 viewport, engine::Rect safeArea);
    // Lays out for the current screen now.
    void Apply();
    // Lays out again only if the screen, safe area or parent changed.
    void Refresh();

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate(float) override { Refresh(); }

private:
    engine::Rect ParentRectNow() const;
    int beforeDraw_ = 0;
};

}  // namespace game
