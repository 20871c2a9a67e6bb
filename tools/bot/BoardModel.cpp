/*
 * Builds the bot's board either from a live World or from a JSON state dump, lists the drops that
 * board accepts, plays moves on it and scores its shape. Both builders fill the same base board,
 * so the code after them works alike for either source. Whether a drop is allowed and what it does
 * is asked of DropEffects, and whether two cells match is asked of BoardRules, with landRule
 * deciding alongside kind, land and level. To try a move and take it back, give Apply a journal
 * and hand the same journal to Undo.
 */
#include "BoardModel.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "game/board/World.h"

namespace bot {

namespace {

using game::BlockKind;
using game::BoardRules;
using game::DropEffects;
using game::IsResource;

BoardRules::Face FaceOf(const ModelCell& c) { return {c.kind, c.land, c.level}; }

}  // namespace

int BoardModel::FreshNumber(BlockKind kind, int level) const { return DropEffects::FreshNumber(*this, kind, level); }

BoardModel BoardModel::Capture(const game::World& world) {
    BoardModel m;
    // Assigns the base part alone, which is the whole state: BoardModel adds no data fields to
    // DropEffects::Board. A field added to BoardModel itself would be left at its default here.
    static_cast<DropEffects::Board&>(m) = world.DropBoard();
    return m;
}

BoardModel BoardModel::FromDump(const nlohmann::json& state) {
    BoardModel m;
    // Keys read with at() are required and throw when absent. Those read with value() fall back to
    // 0 or an empty list.
    m.wide = state.at("wideLimit").get<int>();
    m.high = state.at("hightLimit").get<int>();
    const nlohmann::json& datas = state.at("datas");
    m.limits = datas.at("limits").get<std::vector<int>>();
    m.lows = datas.at("lows").get<std::vector<int>>();
    m.landRule = BoardRules::LandRule::From(datas.at("unlockTechs").get<std::vector<int>>());
    m.nextTechNeed = datas.at("nextTechNeed").get<int>();
    // A dump does not carry the Hero Mode numbers: there a new block shows its level.
    m.heroMode = state.at("hard").get<int>() == 1;
    m.boardSpeed = state.at("speed").get<int>();
    m.food = state.at("food").get<int>();
    m.rock = state.at("rock").get<int>();
    m.culture = state.at("culture").get<int>();
    m.era = state.value("eraIndex", 0);
    m.waiting = static_cast<int>(state.value("appearBlocks", nlohmann::json::array()).size());
    m.wonders = static_cast<int>(state.value("buildings", nlohmann::json::array()).size());
    for (const nlohmann::json& cell : state.at("cells")) {
        int x = cell.at("x").get<int>(), y = cell.at("y").get<int>();
        // Guards the array index. Cells beyond wide or high but inside kSize are still stored,
        // though the scans below stop at wide and high.
        if (x < 0 || y < 0 || x >= kSize || y >= kSize) continue;
        ModelCell& c = m.cells[x][y];
        int kind = cell.at("kind").get<int>();
        if (kind < 0 || kind >= game::kBlockKindCount)
            throw std::runtime_error("cell (" + std::to_string(x) + ", " + std::to_string(y) + ") has no kind " +
                                     std::to_string(kind));
        c.kind = game::ToBlockKind(kind);
        c.land = cell.at("land").get<int>();
        c.level = cell.at("level").get<int>();
        c.number = cell.at("number").get<int>();
        c.speed = cell.at("speed").get<int>();
        // Derived from the kind rather than read from the dump, so it must come after c.kind is
        // set.
        c.canMove = !BoardRules::IsLocked(c.kind);
    }
    return m;
}

std::vector<Move> BoardModel::LegalMoves() const {
    std::vector<Move> moves;
    const BoardRules::Region region = Region();
    for (int x = 0; x < wide; ++x) {
        for (int y = 0; y < high; ++y) {
            const ModelCell& s = cells[x][y];
            if (!DropEffects::CanLift(s)) continue;
            int r = s.speed;
            // The block's speed is its reach in both axes, cut to the region: at x = 0 with speed
            // 1 and wide 5, tx runs from 0 to 1. The window also holds the block's own cell, which
            // equals itself and so cannot get past the alike test below.
            for (int tx = std::max(0, x - r); tx <= std::min(wide - 1, x + r); ++tx) {
                for (int ty = std::max(0, y - r); ty <= std::min(high - 1, y + r); ++ty) {
                    const ModelCell& t = cells[tx][ty];
                    if (!DropEffects::CanMove(region, {x, y}, r, {tx, ty}, t.canMove)) continue;
                    // Swapping two alike blocks changes nothing but costs a turn.
                    if (t.kind == s.kind && t.level == s.level && t.land == s.land && t.number == s.number) continue;
                    moves.push_back({x, y, tx, ty});
                }
            }
        }
    }
    return moves;
}

int BoardModel::GroupSize(int x, int y) const {
    return static_cast<int>(
        BoardRules::Group(x, y, Region(), landRule, [this](int cx, int cy) { return FaceOf(cells[cx][cy]); }).size());
}

MoveOutcome BoardModel::Apply(const Move& move, std::vector<SavedCell>* journal) {
    return DropEffects::PlayMove(*this, {move.fromX, move.fromY}, {move.toX, move.toY}, journal);
}

void BoardModel::Undo(std::vector<SavedCell>& journal) { DropEffects::Undo(*this, journal); }

int BoardModel::MatchingPairs(std::optional<BlockKind> kind) const {
    int pairs = 0;
    for (int x = 0; x < wide; ++x) {
        for (int y = 0; y < high; ++y) {
            const ModelCell& c = cells[x][y];
            // The resource test comes first, so asking for a kind that is not a resource gives 0.
            if (!IsResource(c.kind) || (kind && c.kind != *kind)) continue;
            // Looking only towards higher x and higher y counts each pair once. Three matching
            // blocks in a row give 2.
            if (x + 1 < wide && BoardRules::Matches(FaceOf(c), FaceOf(cells[x + 1][y]), landRule)) ++pairs;
            if (y + 1 < high && BoardRules::Matches(FaceOf(c), FaceOf(cells[x][y + 1]), landRule)) ++pairs;
        }
    }
    return pairs;
}

BoardModel::Shape BoardModel::Evaluate() const {
    Shape shape;
    // Half of the eight near cells; the other four are these with the signs turned. Each near pair
    // is thus met from one end only, and a block with two such partners adds 2 to the total.
    static constexpr int kOffsets[4][2] = {{2, 0}, {0, 2}, {1, 1}, {1, -1}};
    for (int x = 0; x < wide; ++x) {
        for (int y = 0; y < high; ++y) {
            const ModelCell& c = cells[x][y];
            if (c.kind == BlockKind::Empty) ++shape.emptyCells;
            if (!IsResource(c.kind)) continue;
            const BoardRules::Face face = FaceOf(c);
            // InRegion has to run before the cell is read, since an offset can point off the
            // board: {1, -1} at y = 0 asks for y = -1.
            auto matches = [&](int nx, int ny) {
                return InRegion(nx, ny) && BoardRules::Matches(face, FaceOf(cells[nx][ny]), landRule);
            };
            int n = matches(x + 1, y) + matches(x, y + 1);
            shape.pairs.all += n;
            if (c.kind == BlockKind::Food) shape.pairs.food += n;
            for (const auto& o : kOffsets) shape.nearMatches += matches(x + o[0], y + o[1]);
        }
    }
    return shape;
}

// Runs the whole pass for one figure. Where several are needed, one call of Evaluate gives them
// together.
int BoardModel::NearMatches() const { return Evaluate().nearMatches; }

int BoardModel::EmptyCells() const { return Count(BlockKind::Empty); }

int BoardModel::Count(BlockKind kind) const {
    int n = 0;
    for (int x = 0; x < wide; ++x)
        for (int y = 0; y < high; ++y) n += cells[x][y].kind == kind;
    return n;
}

}  // namespace bot
