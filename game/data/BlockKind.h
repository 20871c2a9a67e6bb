#pragma once
// The two numberings of the board's resources. A cell's kind and a slot of
// the resource bar are different things that happen to share small numbers:
// each has its own type, so one cannot be passed where the other belongs.
// The numbers themselves are those the tables, the saves and the dumps store.
#include <iosfwd>

namespace game {

// The `kind` of a cell. Operations that change or show a resource
// (ButtomUI::ChangeResource, World::SetFloatUI) name it by its block kind too.
enum class BlockKind : int {
    Empty = 0,
    Culture = 1,
    Food = 2,
    Industry = 3,
    Wonder = 4,
    Beast = 5,
    War = 6,
    Bomb = 7,
};

// How many kinds there are; the lists indexed by kind (Datas::limits, lows,
// gailv, blockGuides) have this many entries.
constexpr int kBlockKindCount = 8;

// A slot of the resource bar (Resource::kind, Icon::kind); None until the bar assigns one.
enum class BarSlot : int {
    None = 0,
    Food = 1,
    Industry = 2,
    Culture = 3,
};

// The stored number of a kind or a slot, and back (no check: a number out of
// range stays out of range, for the caller to refuse).
constexpr int ToNumber(BlockKind kind) { return static_cast<int>(kind); }
constexpr int ToNumber(BarSlot slot) { return static_cast<int>(slot); }
constexpr BlockKind ToBlockKind(int number) { return static_cast<BlockKind>(number); }

// True for culture, food and industry: the kinds that match, combine and yield.
constexpr bool IsResource(BlockKind kind) { return kind >= BlockKind::Culture && kind <= BlockKind::Industry; }

// The kind's name and number, for test messages and logs ("Food (2)").
std::ostream& operator<<(std::ostream& out, BlockKind kind);
std::ostream& operator<<(std::ostream& out, BarSlot slot);

}  // namespace game
