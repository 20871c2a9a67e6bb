#pragma once
// What a move set off, in the order the board did it, for a view to animate:
// which cells combined, were absorbed, destroyed or filled, what was paid and
// gained, and what changed in the calendar and the game. step is the fixed
// step of the move's course at which it happened (0 for the move itself).
#include <vector>

#include "game/data/BlockKind.h"

namespace game {

struct CoreEvent {
    enum class Type {
        Moved,       // a block carried from (x, y) to (toX, toY); a swapped block slides back
        Combined,    // the block at (x, y) rose to level; amount is its yield of kind
        Absorbed,    // the block at (x, y) slid into the combine at (toX, toY)
        Destroyed,   // the block at (x, y) vanishes (a war at its end, a beast banished, ...)
        Appeared,    // a block of kind and level appeared at (x, y) (ticket: its queue entry)
        Queued,      // a block of kind and level waits to appear (ticket)
        Gained,      // amount of resource kind is on its way to its stock (negative: a loss)
        Paid,        // amount of resource kind paid (a technology's culture)
        TurnEnded,   // the calendar moved on to turn amount
        EraDue,      // the era's turns are over: its page shows once the board rests
        EraChanged,  // the era index is now amount (the page is up)
        EraApplied,  // the page of era amount closed: its changes are made
        TechChosen,  // technology amount unlocked
        Starved,     // the game is lost
        Won,         // the last technology was chosen
    };
    Type type = Type::Moved;
    int x = 0, y = 0;
    int toX = 0, toY = 0;
    BlockKind kind = BlockKind::Empty;
    int level = 0;
    int amount = 0;
    int ticket = 0;
    int step = 0;
};

using CoreEvents = std::vector<CoreEvent>;

}  // namespace game
