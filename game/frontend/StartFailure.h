#pragma once
// What a player who started the game from a desktop menu is shown when it
// cannot start at all: the title and text of a message box in the player's
// language (a text in other than Latin letters followed by the English one:
// the system's message box may have no font for it), then the details the
// standard error output also gets.
#include <string>

#include "game/settings/Language.h"

namespace game {

class StartFailure {
public:
    enum class Cause { NoAssets, NoFont, NoWindow };

    static std::string Title(Language language);
    // What went wrong and what mends it, then detail (the technical message).
    static std::string Text(Cause cause, const std::string& detail, Language language);
};

}  // namespace game
