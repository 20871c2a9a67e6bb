/*
 * Reads the message catalogs once, on construction, and answers text lookups from memory. Get and
 * GetPlural share one path: the pseudo-language wraps the English result, and other languages try
 * their own catalog, then English, then the text passed in. CatalogOf gives null for a language
 * without a catalog, which lets the lookups move on to the next source.
 */
#include "game/settings/Catalogs.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/resources/AssetLocator.h"
#include "engine/resources/PseudoText.h"
#include "game/GameConfig.h"

namespace game {

Catalogs::Catalogs(std::string folder, std::string domain) : folder_(std::move(folder)), domain_(std::move(domain)) {
    for (const LanguageInfo& info : Languages()) {
        size_t index = static_cast<size_t>(info.language);
        if (folder_.empty() || index >= catalogs_.size() || info.language == Language::Pseudo) continue;
        std::string path = folder_ + "/" + info.code + "/LC_MESSAGES/" + domain_ + ".mo";
        // With an error code, exists does not throw on a file system error; such a path counts as
        // absent and its slot stays empty.
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) continue;
        std::string error;
        catalogs_[index] = engine::MessageCatalog::Load(path, &error);
        if (!catalogs_[index]) {
            engine::Log::Warning("[Catalogs] " + path + " cannot be read (" + error + "); its texts are shown in English.");
            // An empty catalog, unlike an empty slot, still makes Has answer true for this
            // language, while each lookup falls through to English.
            catalogs_[index] = engine::MessageCatalog();
        }
    }
}

const Catalogs& Catalogs::Installed() {
    // A function-local static is initialised once, even with several threads, so the search and
    // its warning happen only on the first call.
    static const Catalogs installed = [] {
        engine::EngineConfig config = GameConfig();
        engine::AssetSearch search = engine::AssetLocator::Search(engine::AssetLocator::CatalogPlacesHere(config));
        if (!search.Found())
            engine::Log::Warning("[Catalogs] no message catalogs found; every text is shown in English.");
        return Catalogs(search.folder, config.catalogDomain);
    }();
    return installed;
}

const engine::MessageCatalog* Catalogs::CatalogOf(Language language) const {
    size_t index = static_cast<size_t>(language);
    if (index >= catalogs_.size() || !catalogs_[index]) return nullptr;
    return &*catalogs_[index];
}

bool Catalogs::Has(Language language) const { return language == Language::English || CatalogOf(language); }

std::string Catalogs::Get(Language language, std::string_view id, std::string_view context) const {
    // Recurses once at most, because the inner call asks for English.
    if (language == Language::Pseudo) return engine::PseudoText::Lengthen(Get(Language::English, id, context));
    // When language is English the same catalog is simply asked twice.
    for (Language each : {language, Language::English}) {
        if (const engine::MessageCatalog* catalog = CatalogOf(each))
            if (const std::string* text = catalog->Find(id, context)) return *text;
    }
    return std::string(id);
}

std::string Catalogs::GetPlural(Language language, std::string_view singular, std::string_view plural,
                                unsigned long n, std::string_view context) const {
    if (language == Language::Pseudo)
        return engine::PseudoText::Lengthen(GetPlural(Language::English, singular, plural, n, context));
    for (Language each : {language, Language::English}) {
        if (const engine::MessageCatalog* catalog = CatalogOf(each))
            if (const std::string* text = catalog->FindPlural(singular, n, context)) return *text;
    }
    // Without a catalog the English rule applies: 1 takes the singular, while 0 and 2 take the
    // plural.
    return std::string(n == 1 ? singular : plural);
}

}  // namespace game
