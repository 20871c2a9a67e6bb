#pragma once
// The pure rules of the board: which blocks match an origin, the group a
// match check gathers, how far a block reaches in one move, and how high a
// combine can raise a level. Block and World apply them to the scene's cells,
// the bot to its scratch copy; they touch no scene state.
#include <cstdlib>
#include <vector>

#include "game/data/BlockKind.h"

namespace game {

struct BoardRules {
    // The board is always 10 x 10 cells.
    static constexpr int kSize = 10;
    // Technologies that let food (Navigation) and culture (Internet) match across lands.
    static constexpr int kFoodAcrossLandsTech = 23;
    static constexpr int kCultureAcrossLandsTech = 35;
    // A group of this many blocks or more combines.
    static constexpr int kMinGroup = 3;
    // Beasts, wars and bombs are locked: they cannot be picked up and moved.
    static constexpr bool IsLocked(BlockKind kind) {
        return kind == BlockKind::Beast || kind == BlockKind::War || kind == BlockKind::Bomb;
    }

    // What matching looks at in a cell.
    struct Face {
        BlockKind kind = BlockKind::Empty;
        int land = 1;
        int level = 0;
    };

    struct Cell {
        int x = 0;
        int y = 0;
        bool operator==(const Cell&) const = default;
    };

    // The active region: the cells with 0 <= x < wide and 0 <= y < high.
    struct Region {
        int wide = 0;
        int high = 0;
        bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < wide && y < high; }
    };

    // Which of the land rules the unlocked technologies have lifted.
    struct LandRule {
        bool foodAnyLand = false;
        bool cultureAnyLand = false;
        static LandRule From(const std::vector<int>& unlockTechs);
    };

    // True when candidate joins the group of origin: same kind and level, and
    // for food and culture the same land unless rule lifts it. Industry never
    // compares land; other kinds never match.
    // Inline: the bot's planner asks it millions of times per game.
    static bool Matches(const Face& origin, const Face& candidate, LandRule rule) {
        if (candidate.kind != origin.kind || candidate.level != origin.level) return false;
        switch (origin.kind) {
            case BlockKind::Industry: return true;
            case BlockKind::Food: return rule.foodAnyLand || candidate.land == origin.land;
            case BlockKind::Culture: return rule.cultureAnyLand || candidate.land == origin.land;
            default: return false;
        }
    }
    // The group of the origin at (x, y): breadth-first over the edge
    // neighbours (x - 1, y), (x + 1, y), (x, y + 1), (x, y - 1) inside region,
    // each compared with the origin, origin first. Only resource kinds match:
    // any other gives the origin alone. faceAt(x, y) returns the Face of a cell of region.
    template <class FaceAt>
    static std::vector<Cell> Group(int x, int y, Region region, LandRule rule, FaceAt faceAt);
    // The same group written into group (emptied first), which needs only
    // clear, push_back, size and indexing: a caller that gathers many groups
    // passes a buffer it keeps.
    template <class FaceAt, class Cells>
    static void GroupInto(int x, int y, Region region, LandRule rule, FaceAt faceAt, Cells& group);

    // True when a block at (fromX, fromY) with reach can be dropped on
    // (toX, toY): at most reach steps along the rows and columns.
    static bool InReach(int fromX, int fromY, int toX, int toY, int reach) {
        return std::abs(toX - fromX) + std::abs(toY - fromY) <= reach;
    }

    // The highest level a block of kind can reach: limits[kind] - 1, or level
    // itself when limits has no entry for kind.
    static int LevelCap(const std::vector<int>& limits, BlockKind kind, int level);
    // The level after a combine: one more, up to the cap.
    static int CombinedLevel(const std::vector<int>& limits, BlockKind kind, int level);
};

template <class FaceAt, class Cells>
void BoardRules::GroupInto(int x, int y, Region region, LandRule rule, FaceAt faceAt, Cells& group) {
    group.clear();
    group.push_back({x, y});
    const Face origin = faceAt(x, y);
    if (!IsResource(origin.kind)) return;
    bool seen[kSize][kSize] = {};
    if (region.Contains(x, y) && x < kSize && y < kSize) seen[x][y] = true;
    static constexpr int kSteps[4][2] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
    for (size_t i = 0; i < group.size(); ++i) {
        for (const auto& d : kSteps) {
            int nx = group[i].x + d[0], ny = group[i].y + d[1];
            if (!region.Contains(nx, ny) || nx >= kSize || ny >= kSize || seen[nx][ny]) continue;
            if (!Matches(origin, faceAt(nx, ny), rule)) continue;
            seen[nx][ny] = true;
            group.push_back({nx, ny});
        }
    }
}

template <class FaceAt>
std::vector<BoardRules::Cell> BoardRules::Group(int x, int y, Region region, LandRule rule, FaceAt faceAt) {
    std::vector<Cell> group;
    GroupInto(x, y, region, rule, faceAt, group);
    return group;
}

}  // namespace game
