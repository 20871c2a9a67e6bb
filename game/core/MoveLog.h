#pragma once
// The moves of the game in play, in the order the game took them, and the
// file they go to: each move is written as its own line the moment it is
// made, so a game cut off by a crash keeps every move up to it. A game
// loaded from a slot was not dealt from a seed and records nothing.
#include <fstream>
#include <string>

#include "game/core/MoveList.h"

namespace game {

class MoveLog {
public:
    // The first game of the run goes to path, the later ones to path with
    // "-2", "-3"… before its extension; "" keeps the moves in memory only.
    explicit MoveLog(std::string path = "");

    // A game dealt from header begins: a list (and a file) of its own.
    void Begin(const GameHeader& header);
    // A game that no header deals begins (a loaded slot, a look-book board): its moves are not kept.
    void Stop();
    // The game took move; kept and written when a game was begun.
    void Record(const Move& move);

    // A begun game is being recorded.
    bool Recording() const { return recording_; }
    // The game in play as recorded so far (the last one begun once it has stopped).
    const MoveList& List() const { return list_; }
    // Games begun so far.
    int Games() const { return games_; }
    // The file the game in play goes to ("" with none).
    const std::string& File() const { return file_; }
    // The first write that failed, once, then "" again (for the caller's log).
    std::string TakeError();

    // The file of the game-th game of the run (1 the first) when the first goes to path.
    static std::string FileOf(const std::string& path, int game);

private:
    void Write(const std::string& text);

    std::string path_;
    std::string file_;
    std::ofstream out_;
    MoveList list_;
    bool recording_ = false;
    int games_ = 0;
    std::string error_;
    bool failed_ = false;
};

}  // namespace game
