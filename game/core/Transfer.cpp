/*
 * Moves a pending amount into a stock bit by bit; Complete simply repeats One, so both give the
 * same final stock.
 */
#include "game/core/Transfer.h"

namespace game {

int Transfer::Step(int pending) {
    if (pending >= 24) return 5;
    if (pending >= 18) return 4;
    if (pending >= 12) return 3;
    if (pending >= 6) return 2;
    return 1;
}

bool Transfer::One(int& stock, int& pending, const int* need) {
    if (pending <= 0) {
        // Losses (and a stray zero) are taken at once.
        stock += pending;
        pending = 0;
        return true;
    }
    if (need && stock >= *need) return false;
    int step = Step(pending);
    stock += step;
    pending -= step;
    return true;
}

void Transfer::Complete(int& stock, int& pending, const int* need) {
    // One returns true even for zero, so without the pending test this loop would never end.
    while (pending != 0 && One(stock, pending, need)) {
    }
}

}  // namespace game
