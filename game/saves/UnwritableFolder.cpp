/*
 * Builds the sentences about a folder that cannot be written, translating first and filling in {0}
 * afterwards, so the catalog needs one entry whatever the path.
 */
#include "game/saves/UnwritableFolder.h"

#include "game/settings/Texts.h"

namespace game {

std::string UnwritableFolder::Notice(const std::string& folder, Language language) {
    return Fill(Tr(language, "The folder {0} cannot be written: you can play, but games and settings are not saved."),
                {folder});
}

std::string UnwritableFolder::CannotSave(const std::string& folder, Language language) {
    return Fill(Tr(language, "Cannot save: the folder {0} cannot be written."), {folder});
}

}  // namespace game
