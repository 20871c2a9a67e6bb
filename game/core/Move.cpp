/*
 * Builds, writes, compares and reads moves. One table gives each kind its keyword and its count of
 * numbers, so ToText and ParseMove spell a kind alike. ParseMove goes from words to keyword, count
 * and ranges, and hands the numbers to the same factories other callers use. The order in which
 * ToText writes the numbers has to stay the order of the factory arguments, or a written line
 * would read back as a different move. A new kind needs a table row and a case in each switch.
 */
#include "game/core/Move.h"

#include <vector>

#include "game/core/MoveText.h"

namespace game {
namespace {

// How each kind is written: its keyword and the fields after it, in order.
struct KindText {
    MoveKind kind;
    const char* keyword;
    // How many numbers must follow the keyword; at most 4, since ParseMove collects them in an
    // array of that size.
    int fields;
};

constexpr KindText kKinds[] = {
    {MoveKind::Shift, "move", 4},      {MoveKind::Swap, "swap", 4},       {MoveKind::Skill, "skill", 4},
    {MoveKind::Hero, "hero", 4},       {MoveKind::Technology, "tech", 1}, {MoveKind::HeroChoice, "choose", 1},
    {MoveKind::EraPage, "era", 0},     {MoveKind::GuidePage, "guide", 0},
    {MoveKind::Undo, "undo", 0},       {MoveKind::Redo, "redo", 0},
};

const KindText& TextOf(MoveKind kind) {
    for (const KindText& k : kKinds)
        if (k.kind == kind) return k;
    // Every kind has a row, so this is reached only by a value outside the enum; it gives the
    // reference something to refer to.
    return kKinds[0];
}

// Names of the fields, for the errors: what the line got wrong.
const char* const kBlockFields[] = {"the first column", "the first row", "the target column", "the target row"};
// Indexed like the numbers on the line: the first two are counts and the last two a cell, a split
// that ParseMove's range check relies on.
const char* const kSlotFields[] = {"the well", "the number", "the column", "the row"};

}  // namespace

Move Move::Shift(int fromX, int fromY, int toX, int toY) {
    Move m;
    m.kind = MoveKind::Shift;
    m.fromX = fromX;
    m.fromY = fromY;
    m.x = toX;
    m.y = toY;
    return m;
}

Move Move::Swap(int fromX, int fromY, int toX, int toY) {
    // Both kinds use the same four fields, so only the kind is replaced.
    Move m = Shift(fromX, fromY, toX, toY);
    m.kind = MoveKind::Swap;
    return m;
}

Move Move::Skill(int well, int number, int x, int y) {
    Move m;
    m.kind = MoveKind::Skill;
    m.well = well;
    m.number = number;
    m.x = x;
    m.y = y;
    return m;
}

Move Move::Hero(int slot, int number, int x, int y) {
    // The slot is kept in well, which lets a hero share the skill's fields, text order and
    // comparison.
    Move m = Skill(slot, number, x, y);
    m.kind = MoveKind::Hero;
    return m;
}

Move Move::Technology(int number) {
    Move m;
    m.kind = MoveKind::Technology;
    m.number = number;
    return m;
}

Move Move::HeroChoice(int number) {
    Move m = Technology(number);
    m.kind = MoveKind::HeroChoice;
    return m;
}

// Relies on EraPage being the default kind in Move; another default there would change what this
// returns.
Move Move::EraPage() { return Move{}; }

Move Move::GuidePage() {
    Move m;
    m.kind = MoveKind::GuidePage;
    return m;
}

Move Move::Undo() {
    Move m;
    m.kind = MoveKind::Undo;
    return m;
}

Move Move::Redo() {
    Move m;
    m.kind = MoveKind::Redo;
    return m;
}

const char* Move::Keyword(MoveKind kind) { return TextOf(kind).keyword; }

// Writes only the numbers the kind uses: Skill(2, 15, 4, 7) becomes "skill 2 15 4 7", and an undo
// is its keyword alone.
std::string Move::ToText() const {
    std::string line = Keyword(kind);
    auto add = [&line](int n) { line += ' ' + std::to_string(n); };
    switch (kind) {
        case MoveKind::Shift:
        case MoveKind::Swap:
            add(fromX), add(fromY), add(x), add(y);
            break;
        case MoveKind::Skill:
        case MoveKind::Hero:
            add(well), add(number), add(x), add(y);
            break;
        case MoveKind::Technology:
        case MoveKind::HeroChoice:
            add(number);
            break;
        case MoveKind::EraPage:
        case MoveKind::GuidePage:
        case MoveKind::Undo:
        case MoveKind::Redo:
            break;
    }
    return line;
}

// Compares only the fields the kind uses, so two Technology moves with number 7 are equal even if
// their x or y differ.
bool Move::operator==(const Move& o) const {
    if (kind != o.kind) return false;
    switch (kind) {
        case MoveKind::Shift:
        case MoveKind::Swap:
            return fromX == o.fromX && fromY == o.fromY && x == o.x && y == o.y;
        case MoveKind::Skill:
        case MoveKind::Hero:
            return well == o.well && number == o.number && x == o.x && y == o.y;
        case MoveKind::Technology:
        case MoveKind::HeroChoice:
            return number == o.number;
        case MoveKind::EraPage:
        case MoveKind::GuidePage:
        case MoveKind::Undo:
        case MoveKind::Redo:
            return true;
    }
    return true;
}

// Each check returns at once with error set and move empty, so the first problem found is the one
// reported, and the later steps can count on the earlier ones.
ParsedMove ParseMove(std::string_view line) {
    ParsedMove out;
    std::vector<std::string_view> words = MoveText::Words(line);
    if (words.empty()) {
        out.error = "an empty line is no move";
        return out;
    }
    // Points into the static table; the keywords differ from each other, so at most one row
    // matches.
    const KindText* kind = nullptr;
    for (const KindText& k : kKinds)
        if (words[0] == k.keyword) kind = &k;
    if (!kind) {
        out.error = "unknown move \"" + std::string(words[0]) + "\"";
        return out;
    }
    // The keyword itself is not counted: "swap 3 4 4" gives 3 where 4 are needed, and is refused
    // before any words[1 + i] below could run past the end.
    const int given = static_cast<int>(words.size()) - 1;
    if (given != kind->fields) {
        out.error = "\"" + std::string(kind->keyword) + "\" takes " + std::to_string(kind->fields) +
                    (kind->fields == 1 ? " number" : " numbers") + ", the line has " + std::to_string(given);
        return out;
    }
    const bool block = kind->kind == MoveKind::Shift || kind->kind == MoveKind::Swap;
    int n[4] = {0, 0, 0, 0};
    for (int i = 0; i < kind->fields; ++i) {
        // Cells lie on the board; wells and table rows are small counts.
        const bool cell = block || i >= 2;
        // For "skill 2 15 4 7" the limits are 9999, 9999, 9 and 9; for "swap" all four are 9.
        const int most = cell ? Move::kBoardSize - 1 : Move::kMaxNumber;
        const char* what = kind->fields == 1 ? "the number" : block ? kBlockFields[i] : kSlotFields[i];
        std::optional<uint64_t> v = MoveText::Number(words[1 + i], most);
        if (!v) {
            out.error = std::string(what) + " must be a whole number from 0 to " + std::to_string(most) + ", not \"" +
                        std::string(words[1 + i]) + "\"";
            return out;
        }
        n[i] = static_cast<int>(*v);
    }
    Move m;
    switch (kind->kind) {
        case MoveKind::Shift: m = Move::Shift(n[0], n[1], n[2], n[3]); break;
        case MoveKind::Swap: m = Move::Swap(n[0], n[1], n[2], n[3]); break;
        case MoveKind::Skill: m = Move::Skill(n[0], n[1], n[2], n[3]); break;
        case MoveKind::Hero: m = Move::Hero(n[0], n[1], n[2], n[3]); break;
        case MoveKind::Technology: m = Move::Technology(n[0]); break;
        case MoveKind::HeroChoice: m = Move::HeroChoice(n[0]); break;
        case MoveKind::EraPage: m = Move::EraPage(); break;
        case MoveKind::GuidePage: m = Move::GuidePage(); break;
        case MoveKind::Undo: m = Move::Undo(); break;
        case MoveKind::Redo: m = Move::Redo(); break;
    }
    // The test for block matters: a skill leaves fromX and fromY at 0, so without it a skill used
    // on cell 0 0 would be refused too.
    if (block && m.fromX == m.x && m.fromY == m.y) {
        out.error = "a block dropped on its own cell is no move";
        return out;
    }
    out.move = m;
    return out;
}

}  // namespace game
