/*
 * Draws the reach of a dragged piece. Each Update takes the cell being shown, lets Compute turn
 * the piece's number into a range and bounds, and then places and sizes the image from those
 * fields. The bounds are meaningful only after Compute has run for the current cell.
 */
#include "game/effects/KuanRange.h"

#include <algorithm>

#include "game/board/Block.h"
#include "game/board/World.h"

namespace game {

namespace {

// Skills with a square reach, and the one that takes a whole quadrant.
constexpr int kGatherFoodSkill = 8;    // 3 x 3
constexpr int kQuadrantSkill = 9;      // the quadrant of the cell
constexpr int kGatherCultureSkill = 14;  // 5 x 5
// The quadrant skill frames the 5 x 5 square around one of these centres.
constexpr int kLowCentre = 2;
constexpr int kHighCentre = 7;
// With a range of 2, centre 2 spans cells 0 to 4 and centre 7 spans 5 to 9, so cell 4 closes the
// low half.
constexpr int kLastLowCell = 4;

}  // namespace

void KuanRange::Compute(int cellX, int cellY) {
    x = cellX;
    y = cellY;
    // Numbers not listed below keep 0, which frames the single cell.
    range = 0;
    if (skill) {
        switch (number) {
            case kGatherCultureSkill: range = 2; break;
            case kQuadrantSkill:
                range = 2;
                x = x <= kLastLowCell ? kLowCentre : kHighCentre;
                y = y <= kLastLowCell ? kLowCentre : kHighCentre;
                break;
            case kGatherFoodSkill: range = 1; break;
            default: break;
        }
    }
    // Runs after the skill block, so a listed hero number overrides the skill's range if both
    // flags are set.
    if (hero) {
        switch (number) {
            case 5: case 7: case 10: case 20: range = 3; break;
            case 0: case 1: case 2: case 3: case 4: case 17: case 18: case 19: range = 2; break;
            default: break;
        }
    }
    int wideLimit = world ? world->wideLimit : World::kSize;
    int hightLimit = world ? world->hightLimit : World::kSize;
    // Cuts the square at the board's limits: x = 0 with range 2 and a limit of 10 gives left 0,
    // right 2 and wide 3.
    right = std::min(x + range, wideLimit - 1);
    left = std::max(x - range, 0);
    up = std::min(y + range, hightLimit - 1);
    down = std::max(y - range, 0);
    wide = right - left + 1;
    hight = up - down + 1;
}

void KuanRange::Update(float) {
    Block* cell = world ? world->showingBlock : nullptr;
    bool show = cell && (skill || hero) && world->InActiveRegion(cell->x, cell->y);
    if (!image) return;
    if (!show) {
        image->SetActive(false);
        return;
    }
    Compute(cell->x, cell->y);
    image->SetActive(true);
    if (range > 0) {
        // The mean of the four corner cells is the centre of the cut square, which near an edge is
        // not the pointed cell: columns 0 to 2 centre on column 1.
        engine::Vec2 sum = world->blockCells[left][up]->WorldPosition() + world->blockCells[left][down]->WorldPosition() +
                           world->blockCells[right][up]->WorldPosition() +
                           world->blockCells[right][down]->WorldPosition();
        image->SetWorldPosition(sum * 0.25f);
        image->sizeDelta = engine::Vec2(static_cast<float>(kUnitsPerCell * wide), static_cast<float>(kUnitsPerCell * hight));
    } else {
        image->SetWorldPosition(cell->WorldPosition());
        image->sizeDelta = engine::Vec2(kSingleCell, kSingleCell);
    }
}

}  // namespace game
