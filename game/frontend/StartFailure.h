#pragma once
// What a player who started the game from a desktop menu is shown when it
// cannot start at all: the title and text of a message box in the player's
// language (a Chinese text followed by the English one: the system's message
// box may have no font for Chinese), then the details the standard error
// output also gets.
#include <string>

namespace game {

class StartFailure {
public:
    enum class Cause { NoAssets, NoFont, NoWindow };

    static std::string Title(bool english);
    // What went wrong and what mends it, then detail (the technical message).
    static std::string Text(Cause cause, const std::string& detail, bool english);
};

}  // namespace game
