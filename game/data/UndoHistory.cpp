/*
 * Passes whole snapshots between two stacks: undoing puts the current state on the redo list and
 * takes the last undo entry, redoing does the reverse.
 */
#include "game/data/UndoHistory.h"

#include <stdexcept>

namespace game {

void UndoHistory::SetLimit(std::size_t limit) {
    limit_ = limit;
    Trim();
}

void UndoHistory::Record(SaveData before) {
    held_.reset();
    redo_.clear();
    undo_.push_back(std::move(before));
    Trim();
}

void UndoHistory::RecordHeld() {
    if (!held_) {
        Forget();
        return;
    }
    // Taken out first, because Record empties held_ before it stores the state.
    SaveData held = std::move(*held_);
    Record(std::move(held));
}

void UndoHistory::Forget() {
    undo_.clear();
    redo_.clear();
    held_.reset();
}

SaveData UndoHistory::Undo(SaveData now) {
    if (undo_.empty()) throw std::logic_error("nothing to undo");
    SaveData before = std::move(undo_.back());
    undo_.pop_back();
    redo_.push_back(std::move(now));
    return before;
}

SaveData UndoHistory::Redo(SaveData now) {
    if (redo_.empty()) throw std::logic_error("nothing to redo");
    SaveData after = std::move(redo_.back());
    redo_.pop_back();
    undo_.push_back(std::move(now));
    // A limit lowered since the undo leaves redo entries untouched, so redoing may overfill the
    // undo list.
    Trim();
    return after;
}

void UndoHistory::Clear() {
    Forget();
    restoring.reset();
    step = Step::None;
    cursor.reset();
}

void UndoHistory::Trim() {
    if (limit_ == 0 || undo_.size() <= limit_) return;
    // Oldest first: with a limit of 2, five entries lose the first three.
    undo_.erase(undo_.begin(), undo_.end() - static_cast<std::ptrdiff_t>(limit_));
}

}  // namespace game
