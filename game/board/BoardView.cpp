#include "game/board/BoardView.h"

#include <algorithm>
#include <cmath>

#include "game/board/World.h"

namespace game {

void BoardView::Target(float& zoom, engine::Vec2& position) const {
    // The frame's picture has a 1000-unit hollow in 1072 units: scale it to the region.
    float w = static_cast<float>(World::kCellSpacing * world->wideLimit) * kFrameScale;
    float h = static_cast<float>(World::kCellSpacing * world->hightLimit) * kFrameScale;
    zoom = std::min({kMaxZoom, kRoomWidth / w, kRoomHeight / h});
    // The region's centre in the board, then in this area.
    float half = World::kCellSpacing * World::kSize / 2.0f;
    engine::Vec2 centre(World::kCellSpacing * world->wideLimit / 2.0f - half,
                        World::kCellSpacing * world->hightLimit / 2.0f - half);
    engine::Vec2 boardAt = world->board ? world->board->anchoredPosition : engine::Vec2();
    position = engine::Vec2(kCentreX, kCentreY) - (boardAt + centre) * zoom;
    if (frame) {
        frame->anchoredPosition = centre;
        frame->sizeDelta = engine::Vec2(w, h);
    }
}

void BoardView::Start() { Snap(); }

void BoardView::Snap() {
    if (!world) return;
    Target(targetZoom_, targetPosition_);
    wide_ = world->wideLimit;
    hight_ = world->hightLimit;
    localScale = engine::Vec2(targetZoom_, targetZoom_);
    anchoredPosition = targetPosition_;
}

void BoardView::LateUpdate(float) {
    if (!world) return;
    // Only a change of region moves the view, so the board's own shake shows.
    if (world->wideLimit != wide_ || world->hightLimit != hight_) {
        Target(targetZoom_, targetPosition_);
        wide_ = world->wideLimit;
        hight_ = world->hightLimit;
    }
    float zoom = localScale.x + (targetZoom_ - localScale.x) * kEase;
    engine::Vec2 at = anchoredPosition + (targetPosition_ - anchoredPosition) * kEase;
    if (std::fabs(zoom - targetZoom_) < 0.001f) zoom = targetZoom_;
    if ((at - targetPosition_).Magnitude() < 0.5f) at = targetPosition_;
    localScale = engine::Vec2(zoom, zoom);
    anchoredPosition = at;
}

}  // namespace game
