#pragma once
// One decision of the player that changes the game, as a plain value, and its
// one line of text. Whatever the player used (pointer, keys, controller) and
// whoever played (a person, the bot, a script), the same decision is the same
// move: a game is its header plus the list of its moves.
#include <optional>
#include <string>
#include <string_view>

namespace game {

enum class MoveKind {
    Shift,       // "move FX FY TX TY": a block carried from one cell into an empty cell
    Swap,        // "swap FX FY TX TY": a block dropped onto another block, which takes its place
    Skill,       // "skill WELL NUMBER X Y": the skill in a bar well used on a cell
    Hero,        // "hero SLOT NUMBER X Y": a held hero put down on a cell
    Technology,  // "tech NUMBER": a technology chosen from the offer
    HeroChoice,  // "choose NUMBER": a hero taken from the heroes offered
    EraPage,     // "era": the page of a new era closed
    GuidePage,   // "guide": the first-game guide's page turned (its last page closes it)
    Undo,        // "undo": the last move taken back
    Redo,        // "redo": the move last taken back made again
};

struct Move {
    // The board's cells are numbered 0-9 in each direction.
    static constexpr int kBoardSize = 10;
    // Bar wells and table rows stay far below this; a larger number is a damaged line.
    static constexpr int kMaxNumber = 9999;

    MoveKind kind = MoveKind::EraPage;
    int fromX = 0, fromY = 0;  // Shift, Swap: the cell the block was picked up from
    int well = 0;              // Skill, Hero: the bar's well or slot, 0 the first
    int number = 0;            // Skill, Hero, Technology, HeroChoice: the row of its table
    int x = 0, y = 0;          // Shift, Swap, Skill, Hero: the cell it was dropped on

    static Move Shift(int fromX, int fromY, int toX, int toY);
    static Move Swap(int fromX, int fromY, int toX, int toY);
    static Move Skill(int well, int number, int x, int y);
    static Move Hero(int slot, int number, int x, int y);
    static Move Technology(int number);
    static Move HeroChoice(int number);
    static Move EraPage();
    static Move GuidePage();
    static Move Undo();
    static Move Redo();

    // True for the two kinds that carry a block from cell to cell.
    bool IsBlockDrag() const { return kind == MoveKind::Shift || kind == MoveKind::Swap; }
    // The move's line, without a line break: "swap 3 4 4 4".
    std::string ToText() const;
    // The keyword a line of this kind starts with ("swap").
    static const char* Keyword(MoveKind kind);

    bool operator==(const Move& other) const;
    bool operator!=(const Move& other) const { return !(*this == other); }
};

// What a line of text says: the move, or why it is none.
struct ParsedMove {
    std::optional<Move> move;
    std::string error;  // set exactly when move is not: "unknown move \"jump\""
};

// Reads one line (no comment, no line break) into a move. Never throws.
ParsedMove ParseMove(std::string_view line);

}  // namespace game
