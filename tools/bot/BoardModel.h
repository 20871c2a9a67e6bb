#pragma once
// The bot's scratch copy of the board: the game's own plain board
// (game::DropEffects::Board), taken from World between turns or from a state
// dump, with what the planners weigh in it. Every rule comes from the game: a
// drop is played by game::DropEffects, matching and groups by game::BoardRules.
// Blocks drawn from the pool are unknown in advance and are left out.
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/data/BlockKind.h"
#include "game/core/BoardRules.h"
#include "game/core/DropEffects.h"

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
using MoveOutcome = game::DropEffects::Played;
using ModelCell = game::DropEffects::Square;

class BoardModel : public game::DropEffects::Board {
public:
    static constexpr int kSize = game::BoardRules::kSize;
    using SavedCell = game::DropEffects::Saved;

    // A copy of the board, caps, land rules and stocks of a running battle scene.
    static BoardModel Capture(const game::World& world);
    // The same copy from a battle scene's state dump (its "state"), as the
    // game writes it for the headless driver and the state file.
    static BoardModel FromDump(const nlohmann::json& state);

    // The number a block of kind and level shows when it arrives (raised in Hero Mode).
    int FreshNumber(game::BlockKind kind, int level) const;
    // Every drop the board would accept, but for swapping two blocks alike
    // (which changes nothing and costs a turn).
    std::vector<Move> LegalMoves() const;
    // Plays a move on this copy as the game would, chains included. With a
    // journal, every cell is added to it before it changes, so that Undo can
    // put the board back.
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
    // Pairs, NearMatches and EmptyCells at once.
    Shape Evaluate() const;
    // Cells of the region holding a kind.
    int Count(game::BlockKind kind) const;

    // Blocks in the group the block at (x, y) would gather as an origin (1 for a lone block).
    int GroupSize(int x, int y) const;
};

}  // namespace bot
