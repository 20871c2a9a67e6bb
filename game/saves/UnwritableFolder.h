#pragma once
// What the player is told when a folder the game writes to cannot be
// written (a read-only home): the game is played, nothing is saved. One home
// for the texts of the menu's notice and the slot screen.
#include <string>

#include "game/settings/Language.h"

namespace game {

class UnwritableFolder {
public:
    // The menu's notice: play goes on, nothing is kept, and the folder to mend.
    static std::string Notice(const std::string& folder, Language language);
    // The slot screen's reason for not saving.
    static std::string CannotSave(const std::string& folder, Language language);
};

}  // namespace game
