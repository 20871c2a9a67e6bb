#pragma once
// What a drop on the board does, worked out on a plain copy of the board
// without touching the scene: for a block moved onto a cell (a move or a
// swap), a skill used on a cell or a hero put down on one, which cells
// combine, are absorbed, destroyed, changed or filled, what they become, and
// the food, industry and culture that follow. The drop code of the board,
// the skills and the heroes acts by these rules, the drop preview shows them
// and the bot plans with them, so none of them can disagree. Where the game
// draws at random (the free cell a hero fills, the land of a new culture block
// of level 4 or more, a war's length) the rules draw nothing: such steps are
// marked uncertain. Blocks drawn from the pool at the end of a turn are not
// known in advance and are left out.
#include <vector>

#include "game/data/BlockKind.h"
#include "game/core/BoardRules.h"
#include "game/data/BattleStartValues.h"

namespace game {

class DropEffects {
public:
    // --- what skills and heroes give and do (the skill and hero tables describe them) ---
    static constexpr int kBeastFood = 2;          // a beast hunted by a skill
    static constexpr int kBombCulture = 5;        // a bomb site cleared by a skill
    static constexpr int kPeaceTurns = 6;         // turns a peace treaty takes off a war
    static constexpr int kCartReach = 4;          // reach given by the cart, the train, the airlift
    static constexpr int kTrainReach = 6;
    static constexpr int kAirliftReach = 100;     // anywhere on the board
    static constexpr int kRocketCulture = 50;     // paid when a launched rocket flies off
    static constexpr int kArcherFood = 8;         // hero 0, per beast
    static constexpr int kFeastBonus = 7;         // hero 1, per food block on top of its number
    static constexpr int kRaiseBonus = 10;        // heroes 2-4, at their own cell
    static constexpr int kBombSiteCulture = 20;   // hero 5, per bomb site
    static constexpr int kConquerorCulture = 60;  // hero 6
    static constexpr int kPeaceCulture = 15;      // hero 7, per war
    static constexpr int kPerBlock = 8;           // heroes 17-19, per block of their kind
    static constexpr int kDoubleMost = 100;       // heroes 14, 15, 21: the most a stock is doubled by
    static constexpr int kConvertMost = 120;      // heroes 22-24: the most of a stock converted
    static constexpr int kWarsStirred = 3;        // hero 6
    static constexpr int kTurnsBack = 15;         // hero 8: calendar turns taken back
    static constexpr int kBlocksScattered = 8;    // heroes 11-13
    static constexpr int kSearchDistance = 4;     // heroes that fill cells look this far for empty ones
    static constexpr int kLastSkill = 16;         // the highest skill number that has an effect
    static constexpr int kLastHero = 24;

    // What the rules look at in a cell.
    struct Square {
        BlockKind kind = BlockKind::Empty;
        int land = 1;
        int level = 0;
        int number = 0;
        int speed = 1;
        bool canMove = true;
        bool operator==(const Square&) const = default;
    };

    // A plain description of the board and of what the rules depend on besides it.
    struct Board {
        Square cells[BoardRules::kSize][BoardRules::kSize];  // [x][y]
        int wide = 5;
        int high = 5;
        std::vector<int> limits;  // level cap per kind, as Datas keeps it
        std::vector<int> lows;    // level of a new block per kind
        BoardRules::LandRule landRule;
        bool heroMode = false;
        BattleStartValues::HeroModeStart hero;  // the scene's Hero Mode values: a new block's numbers there
        int boardSpeed = 1;  // the reach every block gets back after a move
        int food = 0;        // the stocks, as the heroes that double or convert them read them
        int rock = 0;
        int culture = 0;
        int nextTechNeed = 0;
        int wonders = 0;  // wonders standing on the board
        int era = 0;      // the calendar's era index (a war's level follows it)
        int waiting = 0;  // blocks already waiting to appear (placed before a skill's)
        bool stocksSettled = true;  // no amount is still on its way to a stock

        BoardRules::Region Region() const { return {wide, high}; }
        bool InRegion(int x, int y) const { return Region().Contains(x, y); }
        Square& At(int x, int y) { return cells[x][y]; }
        const Square& At(int x, int y) const { return cells[x][y]; }
    };

    enum class Change {
        None,     // the cell gives a yield and stays as it is
        Combine,  // the origin of a combine: it rises a level
        Absorb,   // pulled into a combine, the cell becomes empty
        Destroy,  // the block is destroyed, the cell becomes empty
        Alter,    // the block changes (moved in or out, raised, refreshed, its reach or number changed)
        Fill,     // a new block appears in the empty cell
        MayFill,  // one of the candidate cells a random pick fills
    };

    struct Step {
        int x = 0;
        int y = 0;
        Change change = Change::None;
        Square before;                      // what the cell held before the step
        Square after;                       // what the cell holds once the step is done
        BlockKind gainKind = BlockKind::Empty;  // the resource the step yields at this cell, if any
        int gain = 0;
        bool certain = true;  // false where the game draws at random (see above)
        bool follows = false; // a combine the board's own checks set off after the drop
    };

    struct Yield {
        int food = 0;
        int industry = 0;
        int culture = 0;
        void Add(BlockKind kind, int amount);
        int Of(BlockKind kind) const;
        bool Empty() const { return food == 0 && industry == 0 && culture == 0; }
        bool operator==(const Yield&) const = default;
    };

    struct Outcome {
        bool acts = false;        // the drop is accepted (else nothing happens and nothing is marked)
        std::vector<Step> steps;  // in the order the game carries them out
        Yield yield;
        bool certain = true;      // every step is certain
        int combines = 0;
        int levelsGained = 0;     // over the combines, the levels the origins rose
        Board after;              // the board once every certain step is done

        // The cells a step changes, each once, in step order: every combine, absorb,
        // destroy and fill, and every alter whose block comes out different.
        std::vector<BoardRules::Cell> Marked() const;
    };

    // What a drop brought, without its steps or the board it leaves.
    struct Played {
        bool acts = false;
        Yield yield;
        bool certain = true;
        int combines = 0;
        int levelsGained = 0;
    };

    // A cell as it was before a drop played in place changed it.
    struct Saved {
        BoardRules::Cell at;
        Square before;
    };

    // --- the board's moves ---
    // True when the block in square can be picked up: a block that is not locked.
    static bool CanLift(const Square& square) { return square.kind != BlockKind::Empty && square.canMove; }
    // True when a block at from with reach may be dropped on to, a movable cell of region.
    // Inline: the bot's planner asks it for every drop it weighs.
    static bool CanMove(BoardRules::Region region, BoardRules::Cell from, int reach, BoardRules::Cell to,
                        bool toMovable) {
        return !(to == from) && toMovable && region.Contains(to.x, to.y) &&
               BoardRules::InReach(from.x, from.y, to.x, to.y, reach);
    }
    // The block at from dropped on to: the swap, the check of the moved block,
    // the check of the displaced one once it has slid back, and the chains.
    static Outcome Move(const Board& board, BoardRules::Cell from, BoardRules::Cell to);
    // The same drop played on board itself, for a caller that tries many (the
    // bot's planner): no steps are kept and nothing is allocated but the
    // journal's entries. With a journal, every cell is added to it before it
    // changes, so that Undo can put the board back.
    static Played PlayMove(Board& board, BoardRules::Cell from, BoardRules::Cell to,
                           std::vector<Saved>* journal = nullptr);
    // Puts back the cells of journal on board, last change first, and empties it.
    static void Undo(Board& board, std::vector<Saved>& journal);

    // --- skills ---
    // True when a cell holding square suits skill n (numbers above kLastSkill never do).
    static bool SkillSuits(int n, const Square& square);
    // Skill n used on (x, y), its price paid: nothing acts on a cell that does not suit it.
    static Outcome UseSkill(const Board& board, int n, BoardRules::Cell at);
    // The square a gathering skill's block pulls its kind from: 1 for food (3 x 3), 2 for culture (5 x 5).
    static int GatherRange(BlockKind kind) { return kind == BlockKind::Food ? 1 : 2; }

    // --- heroes ---
    // Hero n put down on (x, y): what it does when its animation there ends.
    static Outcome PutHero(const Board& board, int n, BoardRules::Cell at);
    // The square of reach of hero n around its cell: 3 for 5, 7, 10, 20; 2 for 0-4, 17-19; 0 for the rest.
    static int HeroRadius(int n);

    // --- blocks arriving ---
    // A block of kind and level arriving as new at cell at of board: its
    // number, land and reach; certain is false when its land is drawn.
    static Square FreshBlock(const Board& board, BlockKind kind, int level, BoardRules::Cell at, bool& certain);
    // The number a new block of kind and level shows on board (Hero Mode raises levels 1-5).
    static int FreshNumber(const Board& board, BlockKind kind, int level);
    // The land a new block takes at (x, y): its quadrant's, 1 for industry and
    // wonders; a culture block of level 4 or more draws one at random (certain false).
    static int FreshLand(BlockKind kind, int level, BoardRules::Cell at, bool& certain);
    // The land (1-4) of the quadrant that holds cell (x, y).
    static int LandOf(int x, int y);

private:
    struct Work;
};

}  // namespace game
