#pragma once
// The bot's scratch copy of the board: what a planner needs to try a move
// without touching the game. It is taken from World between turns, follows
// the board's own rules (game::BoardRules: matching, reach, level caps), and
// plays out the combines a move sets off, chains included. Blocks drawn
// from the pool are unknown in advance and are left out.
#include <optional>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/board/BlockKind.h"
#include "game/board/BoardRules.h"
#include "game/data/BattleStartValues.h"

namespace game {
class World;
}

namespace bot {

// One move: the block at (fromX, fromY) dropped on (toX, toY).
struct Move {
    int fromX = 0;
    int fromY = 0;
    int toX = 0;
    int toY = 0;
};

// What a move brought about on the scratch board.
struct MoveOutcome {
    int culture = 0;
    int food = 0;
    int industry = 0;
    int combines = 0;
    int levelsGained = 0;  // sum over the combines of the levels the origin rose
};

struct ModelCell {
    game::BlockKind kind = game::BlockKind::Empty;
    int land = 1;
    int level = 0;
    int number = 0;
    int speed = 1;
    bool canMove = true;
};

class BoardModel {
public:
    static constexpr int kSize = game::BoardRules::kSize;

    ModelCell cells[kSize][kSize];  // [x][y]
    int wide = 5;
    int high = 5;
    std::vector<int> limits;  // level cap per kind, as Datas keeps it
    game::BoardRules::LandRule landRule;  // the land rules the technologies have lifted
    bool heroMode = false;
    const game::BattleStartValues::HeroModeStart* heroValues = nullptr;  // the scene's Hero Mode numbers
    int boardSpeed = 1;  // the reach every block gets back after a move

    // A copy of the board, caps and land rules of a running battle scene.
    static BoardModel Capture(const game::World& world);
    // The same copy from a battle scene's state dump (its "state"), as the
    // game writes it for the headless driver and the state file.
    static BoardModel FromDump(const nlohmann::json& state);

    game::BoardRules::Region Region() const { return {wide, high}; }
    bool InRegion(int x, int y) const { return Region().Contains(x, y); }
    // The number a block of kind and level shows when it arrives (raised in Hero Mode).
    int FreshNumber(game::BlockKind kind, int level) const;
    // Every drop the board would accept: a movable resource or wonder block onto
    // another cell of the region within its reach that is empty or movable.
    std::vector<Move> LegalMoves() const;
    // A cell as it was before a move changed it.
    struct SavedCell {
        int x = 0;
        int y = 0;
        ModelCell cell;
    };
    // Plays a move on this copy: swap, the moved block's check, the displaced
    // block's check, and every chain that follows. With a journal, every cell
    // is added to it before it changes, so that Undo can put the board back.
    MoveOutcome Apply(const Move& move, std::vector<SavedCell>* journal = nullptr);
    // Puts back the cells of journal, last change first, and empties it.
    void Undo(std::vector<SavedCell>& journal);

    // Edge-adjacent pairs that would match each other, of one kind (or of any
    // resource kind without one): the seeds of later combines.
    int MatchingPairs(std::optional<game::BlockKind> kind = std::nullopt) const;
    struct Pairs {
        int food = 0;  // MatchingPairs(Food)
        int all = 0;   // MatchingPairs()
    };
    // Resource blocks that have a matching block two cells away in a line or
    // diagonally: one move from forming a pair or a three.
    int NearMatches() const;
    int EmptyCells() const;
    // What the planner weighs in a board left behind, in one pass.
    struct Shape {
        Pairs pairs;
        int nearMatches = 0;
        int emptyCells = 0;
    };
    // FoodAndAllPairs, NearMatches and EmptyCells at once.
    Shape Evaluate() const;
    // Cells of the region holding a kind.
    int Count(game::BlockKind kind) const;

    // Blocks in the group the block at (x, y) would gather as an origin (1 for a lone block).
    int GroupSize(int x, int y) const;
    // True when the blocks at a and b would join one group with a as the origin.
    bool Matches(const ModelCell& a, const ModelCell& b) const;

private:
    // A group's cells without touching the heap (a group never outgrows the
    // board); the storage is left unset, since most groups hold one cell.
    struct GroupCells {
        GroupCells() {}
        union {
            game::BoardRules::Cell cells[kSize * kSize];
        };
        size_t count = 0;
        void clear() { count = 0; }
        void push_back(game::BoardRules::Cell c) { cells[count++] = c; }
        size_t size() const { return count; }
        const game::BoardRules::Cell& operator[](size_t i) const { return cells[i]; }
        const game::BoardRules::Cell* begin() const { return cells; }
        const game::BoardRules::Cell* end() const { return cells + count; }
    };
    // Match check with (x, y) as the origin; combines and returns true for three or more.
    bool CheckAt(int x, int y, MoveOutcome& out, std::vector<SavedCell>* journal);
    // The group of the origin at (x, y), origin first.
    void Group(int x, int y, GroupCells& group) const;
};

}  // namespace bot
