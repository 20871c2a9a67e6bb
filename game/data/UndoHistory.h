#pragma once
// The moves a player may take back: whole-game snapshots in the save's own
// form, kept in memory for the run (never written), the undo list with the
// state before each accepted move and the redo list with the states undone.
// A new move drops the redo list; the undo list keeps its newest entries up
// to the limit. It also carries a snapshot across the battle scene's reload:
// the state the next battle scene restores, what the player asked for and
// where the keyboard's cursor stood.
#include <cstddef>
#include <optional>
#include <vector>

#include "game/data/SaveData.h"

namespace game {

class UndoHistory {
public:
    // What the player asked for last, shown once the restored scene stands.
    enum class Step { None, Undone, Redone };
    // A cell of the board.
    struct Cell {
        int x = 0;
        int y = 0;
    };

    // Keeps at most limit moves to take back (0: no limit); drops the oldest beyond it.
    void SetLimit(std::size_t limit);
    std::size_t Limit() const { return limit_; }

    // A move was accepted from state before: it can be taken back; nothing can be redone.
    void Record(SaveData before);
    // A state to record if the move under way is accepted (the technology
    // panel opening: its choice is the move); replaced by the next Hold.
    // None: the state could not be held (the board still moving).
    void Hold(std::optional<SaveData> before) { held_ = std::move(before); }
    // Records the held state; with none held the move cannot be taken back,
    // so nothing before it can either: both lists are dropped.
    void RecordHeld();
    // A move was accepted from a state the history cannot hold (the board
    // still moving): neither it nor any before it can be taken back.
    void Forget();

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    std::size_t UndoCount() const { return undo_.size(); }
    std::size_t RedoCount() const { return redo_.size(); }
    // The state before the last move; now goes onto the redo list. CanUndo() must hold.
    SaveData Undo(SaveData now);
    // The state last undone; now goes back onto the undo list. CanRedo() must hold.
    SaveData Redo(SaveData now);
    // A new game or a loaded one: nothing to take back or redo.
    void Clear();

    // The state the next battle scene restores instead of starting a game, and why.
    std::optional<SaveData> restoring;
    Step step = Step::None;
    // The keyboard's cursor was showing there: the restored board shows it there again.
    std::optional<Cell> cursor;

private:
    void Trim();
    std::vector<SaveData> undo_;  // oldest first
    std::vector<SaveData> redo_;  // the next to redo last
    std::optional<SaveData> held_;
    std::size_t limit_ = 1;
};

}  // namespace game
