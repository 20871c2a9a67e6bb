#include "game/frontend/StartFailure.h"

#include "game/settings/Texts.h"

namespace game {

std::string StartFailure::Title(Language language) { return Tr(language, "Epochs cannot start"); }

std::string StartFailure::Text(Cause cause, const std::string& detail, Language language) {
    const char* text = "";
    switch (cause) {
        case Cause::NoAssets:
            text = N_("The game's files were not found. Reinstalling the game repairs them; your saves and settings "
                      "are kept.");
            break;
        case Cause::NoFont:
            text = N_("The font the game's texts need is missing. Installing it lets the game start.");
            break;
        case Cause::NoWindow:
            text = N_("The game's window could not be opened.");
            break;
    }
    // A text in other letters is followed by the English one, for a message
    // box whose font cannot draw them (the system's box draws with its own fonts).
    if (InfoOf(language).latinLetters) return Tr(language, text) + "\n\n" + detail;
    return Tr(language, text) + "\n" + Tr(Language::English, text) + "\n\n" + detail;
}

}  // namespace game
