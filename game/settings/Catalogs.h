#pragma once
// The game's compiled message catalogs, one per language, read from the
// catalogs' folder (DIR/CODE/LC_MESSAGES/epochs.mo) when first asked for. A
// text a language's catalog lacks is taken from the English catalog, then
// from the id itself (the English text in code), so a missing or partial
// catalog never leaves a label empty. A damaged catalog is logged once and
// read as empty. The pseudo-language has no file: its texts are the English
// ones made longer and marked (engine/resources/PseudoText).
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/resources/MessageCatalog.h"
#include "game/settings/Language.h"

namespace game {

class Catalogs {
public:
    // The catalogs in folder, for domain; an empty folder has none.
    Catalogs(std::string folder, std::string domain);

    // The run's catalogs, in the folder the engine's search finds.
    static const Catalogs& Installed();

    // id in language (in context, when given).
    std::string Get(Language language, std::string_view id, std::string_view context = {}) const;
    // The form of singular/plural for n in language.
    std::string GetPlural(Language language, std::string_view singular, std::string_view plural, unsigned long n,
                          std::string_view context = {}) const;
    // Whether language has a catalog of its own (English always does: the texts in code are English).
    bool Has(Language language) const;
    const std::string& Folder() const { return folder_; }

private:
    const engine::MessageCatalog* CatalogOf(Language language) const;

    std::string folder_;
    std::string domain_;
    std::array<std::optional<engine::MessageCatalog>, 4> catalogs_;
};

}  // namespace game
