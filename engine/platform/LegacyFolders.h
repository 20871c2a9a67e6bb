#pragma once
// Moves what an earlier version of the application kept in other places into
// today's folders, once, at start: the data and cache folders under their old
// name, the preferences and the log that lived in the data folder, and
// entries of the data folder that were renamed. Nothing is overwritten: an
// entry whose new place is taken stays where it is. Runs before anything
// reads those folders.
#include <string>
#include <vector>

namespace engine {

struct EngineConfig;

class LegacyFolders {
public:
    // One line per move made and per move that failed, for the log once it is open.
    struct Report {
        std::vector<std::string> moved;
        std::vector<std::string> failed;
    };

    static Report Move(const EngineConfig& config);

    // Moves from to to (a rename, or a copy and a removal across file
    // systems); false with error set when to exists or the move fails, from
    // then untouched.
    static bool MoveEntry(const std::string& from, const std::string& to, std::string& error);
};

}  // namespace engine
