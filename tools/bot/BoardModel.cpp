/*
 * Keeps a board as plain cells on which moves can be tried and taken back without touching the
 * game. Capture fills it from a live World and FromDump from a JSON state; after that, LegalMoves
 * lists the swaps, Apply plays one and reports what it yields, and Undo restores the cells from
 * the journal that Apply filled. Matching, grouping and level limits come from BoardRules.
 * Evaluate and the counting methods read the cells without changing them.
 */
#include "BoardModel.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "game/board/Block.h"
#include "game/board/World.h"
#include "game/data/Datas.h"
#include "game/settings/MenuData.h"

namespace bot {

namespace {

using game::BlockKind;
using game::BoardRules;
using game::IsResource;

// Matching sees these three values alone; a cell's number, speed and canMove play no part in it.
BoardRules::Face FaceOf(const ModelCell& c) { return {c.kind, c.land, c.level}; }

}  // namespace

// The number a block gets after combining. Without hero mode, or with no value table, it is the
// level itself.
int BoardModel::FreshNumber(BlockKind kind, int level) const {
    return heroMode && heroValues ? heroValues->Number(kind, level, level) : level;
}

BoardModel BoardModel::Capture(const game::World& world) {
    BoardModel m;
    m.wide = world.wideLimit;
    m.high = world.hightLimit;
    m.limits = world.datas->limits;
    m.landRule = BoardRules::LandRule::From(world.datas->unlockTechs);
    m.heroMode = world.menuData && world.menuData->hard == 1;
    // A pointer, not a copy: the values must outlive this model and any copy made of it.
    m.heroValues = &world.HeroModeValues();
    m.boardSpeed = world.speed;
    for (int x = 0; x < kSize; ++x) {
        for (int y = 0; y < kSize; ++y) {
            const game::Block* b = world.blockCells[x][y];
            // A null block leaves the cell as a default ModelCell.
            if (!b) continue;
            ModelCell& c = m.cells[x][y];
            c.kind = b->kind;
            c.land = b->land;
            c.level = b->level;
            c.number = b->number;
            c.speed = b->speed;
            c.canMove = b->canMove;
        }
    }
    return m;
}

// A missing field makes at() throw. Cells are placed by their own x and y, so their order in the
// dump does not matter.
BoardModel BoardModel::FromDump(const nlohmann::json& state) {
    BoardModel m;
    m.wide = state.at("wideLimit").get<int>();
    m.high = state.at("hightLimit").get<int>();
    const nlohmann::json& datas = state.at("datas");
    m.limits = datas.at("limits").get<std::vector<int>>();
    m.landRule = BoardRules::LandRule::From(datas.at("unlockTechs").get<std::vector<int>>());
    m.heroMode = state.at("hard").get<int>() == 1;
    m.boardSpeed = state.at("speed").get<int>();
    for (const nlohmann::json& cell : state.at("cells")) {
        int x = cell.at("x").get<int>(), y = cell.at("y").get<int>();
        if (x < 0 || y < 0 || x >= kSize || y >= kSize) continue;
        ModelCell& c = m.cells[x][y];
        int kind = cell.at("kind").get<int>();
        // Checked before the conversion, so that a number outside the enum is reported with its
        // cell instead of becoming an invalid BlockKind.
        if (kind < 0 || kind >= game::kBlockKindCount)
            throw std::runtime_error("cell (" + std::to_string(x) + ", " + std::to_string(y) + ") has no kind " +
                                     std::to_string(kind));
        c.kind = game::ToBlockKind(kind);
        c.land = cell.at("land").get<int>();
        c.level = cell.at("level").get<int>();
        c.number = cell.at("number").get<int>();
        c.speed = cell.at("speed").get<int>();
        // Movability is derived from the kind here, while Capture copies the block's own flag.
        c.canMove = !game::Block::IsLocked(c.kind);
    }
    return m;
}

// Moves come out ordered by source x, then y, then target. An empty cell can be a target but not a
// source.
std::vector<Move> BoardModel::LegalMoves() const {
    std::vector<Move> moves;
    for (int x = 0; x < wide; ++x) {
        for (int y = 0; y < high; ++y) {
            const ModelCell& s = cells[x][y];
            if (s.kind == BlockKind::Empty || !s.canMove) continue;
            int r = s.speed;
            // The box is cut to the region before InReach decides the exact shape: at x = 1 with
            // reach 2 on a region 5 wide, tx runs from 0 to 3.
            for (int tx = std::max(0, x - r); tx <= std::min(wide - 1, x + r); ++tx) {
                for (int ty = std::max(0, y - r); ty <= std::min(high - 1, y + r); ++ty) {
                    if ((tx == x && ty == y) || !BoardRules::InReach(x, y, tx, ty, r)) continue;
                    const ModelCell& t = cells[tx][ty];
                    // A move is a swap, so the target must be free to move as well.
                    if (!t.canMove) continue;
                    // Swapping two alike blocks changes nothing but costs a turn.
                    if (t.kind == s.kind && t.level == s.level && t.land == s.land && t.number == s.number) continue;
                    moves.push_back({x, y, tx, ty});
                }
            }
        }
    }
    return moves;
}

bool BoardModel::Matches(const ModelCell& a, const ModelCell& b) const {
    return BoardRules::Matches(FaceOf(a), FaceOf(b), landRule);
}

void BoardModel::Group(int x, int y, GroupCells& group) const {
    BoardRules::GroupInto(x, y, Region(), landRule, [this](int cx, int cy) { return FaceOf(cells[cx][cy]); }, group);
}

int BoardModel::GroupSize(int x, int y) const {
    GroupCells group;
    Group(x, y, group);
    return static_cast<int>(group.size());
}

// Combines the group around (x, y) into that cell and returns true, or returns false with the
// board unchanged. The yield is the sum of the numbers in the group, origin included: three blocks
// of number 2 give 6.
bool BoardModel::CheckAt(int x, int y, MoveOutcome& out, std::vector<SavedCell>* journal) {
    ModelCell& origin = cells[x][y];
    if (!IsResource(origin.kind)) return false;
    // A block with no matching edge neighbour is a group of one: no fill needed.
    auto joins = [&](int nx, int ny) { return InRegion(nx, ny) && Matches(origin, cells[nx][ny]); };
    if (!joins(x - 1, y) && !joins(x + 1, y) && !joins(x, y + 1) && !joins(x, y - 1)) return false;
    GroupCells group;
    Group(x, y, group);
    if (static_cast<int>(group.size()) < BoardRules::kMinGroup) return false;
    int yield = 0;
    for (const BoardRules::Cell& c : group) yield += cells[c.x][c.y].number;
    // Saved before anything is cleared or raised, or Undo would bring back the changed cells.
    if (journal)
        for (const BoardRules::Cell& c : group) journal->push_back({c.x, c.y, cells[c.x][c.y]});
    // Starts at 1 because group[0] is taken to be the origin, which survives and is still read
    // through the reference below.
    for (size_t i = 1; i < group.size(); ++i) cells[group[i].x][group[i].y] = ModelCell{};
    switch (origin.kind) {
        case BlockKind::Culture: out.culture += yield; break;
        case BlockKind::Food: out.food += yield; break;
        case BlockKind::Industry: out.industry += yield; break;
        default: break;
    }
    out.combines += 1;
    int level = BoardRules::CombinedLevel(limits, origin.kind, origin.level);
    out.levelsGained += level - origin.level;
    origin.level = level;
    origin.number = FreshNumber(origin.kind, origin.level);
    return true;
}

// Legality is not tested here; both ends must be valid cell indices, as those from LegalMoves are.
// The journal is appended to, not cleared, so several moves can share one and be undone together.
MoveOutcome BoardModel::Apply(const Move& move, std::vector<SavedCell>* journal) {
    MoveOutcome out;
    ModelCell& s = cells[move.fromX][move.fromY];
    ModelCell& t = cells[move.toX][move.toY];
    if (journal) {
        journal->push_back({move.fromX, move.fromY, s});
        journal->push_back({move.toX, move.toY, t});
    }
    std::swap(s.kind, t.kind);
    std::swap(s.land, t.land);
    std::swap(s.level, t.level);
    std::swap(s.number, t.number);
    // The move uses up any extra reach; the board's own reach comes back.
    s.speed = t.speed = boardSpeed;
    s.canMove = t.canMove = true;
    // The moved block first, then the displaced one when it has slid back;
    // every block that combined is checked again at its new level. A chain
    // at the level cap ends once nothing else joins.
    constexpr size_t kMostChecks = 32;  // a chain's checks end here
    // Two entries to start with, and each of at most 32 checks adds no more than one, so 34 slots
    // suffice. If the moved block combines, its cell is queued third, behind the displaced block.
    std::pair<int, int> checks[kMostChecks + 2] = {{move.toX, move.toY}, {move.fromX, move.fromY}};
    size_t count = 2;
    for (size_t i = 0; i < count && i < kMostChecks; ++i) {
        auto [cx, cy] = checks[i];
        if (CheckAt(cx, cy, out, journal)) checks[count++] = {cx, cy};
    }
    return out;
}

// Goes backwards because a cell can be saved more than once, first by the swap and again by a
// combination. The oldest copy has to be written last to win.
void BoardModel::Undo(std::vector<SavedCell>& journal) {
    for (auto it = journal.rbegin(); it != journal.rend(); ++it) cells[it->x][it->y] = it->cell;
    journal.clear();
}

int BoardModel::MatchingPairs(std::optional<BlockKind> kind) const {
    int pairs = 0;
    for (int x = 0; x < wide; ++x) {
        for (int y = 0; y < high; ++y) {
            const ModelCell& c = cells[x][y];
            if (!IsResource(c.kind) || (kind && c.kind != *kind)) continue;
            // Looking only towards x + 1 and y + 1 counts each pair once: three alike in a row
            // make 2 pairs, a square of four makes 4.
            if (x + 1 < wide && Matches(c, cells[x + 1][y])) ++pairs;
            if (y + 1 < high && Matches(c, cells[x][y + 1])) ++pairs;
        }
    }
    return pairs;
}

// Gathers all the counts in one pass over the region, which saves a separate scan for each.
BoardModel::Shape BoardModel::Evaluate() const {
    Shape shape;
    // Cells two apart in a line, or touching at a corner. Opposite directions are left out so that
    // a pair is counted from one end: (0, 0) and (2, 0) meet only when x is 0.
    static constexpr int kOffsets[4][2] = {{2, 0}, {0, 2}, {1, 1}, {1, -1}};
    for (int x = 0; x < wide; ++x) {
        for (int y = 0; y < high; ++y) {
            const ModelCell& c = cells[x][y];
            // Counted before the resource test below, which skips the remaining work for other
            // kinds.
            if (c.kind == BlockKind::Empty) ++shape.emptyCells;
            if (!IsResource(c.kind)) continue;
            int n = (x + 1 < wide && Matches(c, cells[x + 1][y])) + (y + 1 < high && Matches(c, cells[x][y + 1]));
            shape.pairs.all += n;
            if (c.kind == BlockKind::Food) shape.pairs.food += n;
            for (const auto& o : kOffsets) {
                // The offset {1, -1} gives ny = -1 on the lowest row, so InRegion must come before
                // the cell is read.
                int nx = x + o[0], ny = y + o[1];
                if (InRegion(nx, ny) && Matches(c, cells[nx][ny])) ++shape.nearMatches;
            }
        }
    }
    return shape;
}

int BoardModel::NearMatches() const { return Evaluate().nearMatches; }

int BoardModel::EmptyCells() const { return Count(BlockKind::Empty); }

// Covers the wide by high region, not the whole kSize array; each comparison adds 0 or 1.
int BoardModel::Count(BlockKind kind) const {
    int n = 0;
    for (int x = 0; x < wide; ++x)
        for (int y = 0; y < high; ++y) n += cells[x][y].kind == kind;
    return n;
}

}  // namespace bot
