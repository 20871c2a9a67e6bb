/*
 * Keeps the current game's moves in memory and, when a path was given, mirrors each one to a file
 * of that game. Begin starts a new list and file, Record appends to both, and Stop closes the file
 * but leaves the list readable. Moves recorded before Begin or after Stop are dropped.
 */
#include "game/core/MoveLog.h"

#include <utility>

namespace game {

MoveLog::MoveLog(std::string path) : path_(std::move(path)) {}

std::string MoveLog::FileOf(const std::string& path, int game) {
    if (game <= 1) return path;
    // The number goes before an extension of the file's own name, not of a folder's.
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    // A leading dot starts no extension: for game 2, "a/b.txt" gives "a/b-2.txt", while "a/.log"
    // gives "a/.log-2".
    const bool extension = dot != std::string::npos && dot > 0 && (slash == std::string::npos || dot > slash + 1);
    const std::string number = "-" + std::to_string(game);
    return extension ? path.substr(0, dot) + number + path.substr(dot) : path + number;
}

void MoveLog::Begin(const GameHeader& header) {
    Stop();
    games_ += 1;
    recording_ = true;
    list_ = MoveList{};
    list_.header = header;
    if (path_.empty()) return;
    file_ = FileOf(path_, games_);
    failed_ = false;
    out_.open(file_, std::ios::binary | std::ios::trunc);
    // A failed open is noticed here, because the stream then refuses this first write.
    Write(MoveList::HeaderText(header));
}

void MoveLog::Stop() {
    recording_ = false;
    if (out_.is_open()) out_.close();
    file_.clear();
}

void MoveLog::Record(const Move& move) {
    if (!recording_) return;
    list_.moves.push_back(move);
    if (!path_.empty()) Write(move.ToText() + "\n");
}

void MoveLog::Write(const std::string& text) {
    if (failed_) return;
    out_ << text;
    out_.flush();
    if (!out_) {
        // One report per game; the moves are still kept in memory.
        failed_ = true;
        error_ = "the moves cannot be written to " + file_;
    }
}

std::string MoveLog::TakeError() { return std::exchange(error_, std::string()); }

}  // namespace game
