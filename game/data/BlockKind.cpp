/*
 * Prints a block kind or bar slot as a name and its number, falling back to a generic word for
 * numbers outside the enum: ToBlockKind(9) gives "kind (9)".
 */
#include "game/data/BlockKind.h"

#include <ostream>

namespace game {

std::ostream& operator<<(std::ostream& out, BlockKind kind) {
    // Indexed by the kind's number, so the order must follow the enum's.
    static const char* const kNames[kBlockKindCount] = {"Empty", "Culture", "Food",  "Industry",
                                                        "Wonder", "Beast",  "War",  "Bomb"};
    int n = ToNumber(kind);
    return out << (n >= 0 && n < kBlockKindCount ? kNames[n] : "kind") << " (" << n << ")";
}

std::ostream& operator<<(std::ostream& out, BarSlot slot) {
    int n = ToNumber(slot);
    const char* name = slot == BarSlot::None ? "no slot" : slot == BarSlot::Food ? "food slot" : slot == BarSlot::Industry ? "industry slot"
                       : slot == BarSlot::Culture ? "culture slot" : "slot";
    return out << name << " (" << n << ")";
}

}  // namespace game
