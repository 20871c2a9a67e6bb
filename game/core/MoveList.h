#pragma once
// A whole game as text: a header (the seed it was dealt from, its difficulty
// and its mode) and then one line per move, in the order they were made.
//
//     epochs moves 1
//     seed 42
//     difficulty 3
//     mode hero
//     choose 7
//     swap 2 1 2 2
//
// A "#" starts a comment that runs to the end of its line; blank lines are
// skipped. Reading never throws: a bad line is named by its number.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/Move.h"

namespace game {

// How a game was dealt: the same header deals the same first board.
struct GameHeader {
    uint64_t seed = 1;
    int difficulty = 1;  // 1 Easy, 2 Normal (normal game); 3 Hard, 4 Hell (Hero Mode)

    // Hero Mode is played at Hard and Hell only.
    bool HeroMode() const { return difficulty >= 3; }
    bool operator==(const GameHeader& other) const {
        return seed == other.seed && difficulty == other.difficulty;
    }
};

struct MoveList {
    // The first line of every move list; the number is the format's version.
    static constexpr const char* kFirstLine = "epochs moves 1";

    GameHeader header;
    std::vector<Move> moves;

    // The header's four lines, each ending in a line break.
    static std::string HeaderText(const GameHeader& header);
    // The whole list: the header, then one line per move.
    std::string ToText() const;
    bool operator==(const MoveList& other) const { return header == other.header && moves == other.moves; }
};

// What a text holds: the list, or the number of its first bad line and why.
struct ParsedMoveList {
    std::optional<MoveList> list;
    std::vector<int> moveLines;  // the line each move of list stands on
    int line = 0;       // 1 the first line; 0 when the list was read
    std::string error;  // "line 7: unknown move \"jump\""
};

ParsedMoveList ParseMoveList(std::string_view text);

}  // namespace game
