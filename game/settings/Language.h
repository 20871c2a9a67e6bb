#pragma once
// The languages the game speaks: each with its catalog's code, its own name,
// and the properties a layout asks of it (whether its words are set apart by
// spaces). A language's number is what the preference "english" holds: the
// versions that knew two languages stored 0 for Chinese and 1 for English,
// and those values keep their meaning.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace game {

enum class Language : int32_t {
    Chinese = 0,
    English = 1,
    German = 2,
    // Every text made longer and marked, to find what overflows or is not
    // translated; never offered by the settings panel.
    Pseudo = 3,
};

struct LanguageInfo {
    Language language;
    const char* code;        // the catalog's name: po/CODE.po
    const char* ownName;     // the language's name in itself (not translated)
    bool spacedWords;        // words are set apart by spaces: lines break between words, boxes run wider
    bool latinLetters;       // written in Latin letters, which any system font draws
    bool offered;            // the settings panel offers it when its catalog is installed
};

// Every language, in the settings panel's order.
std::span<const LanguageInfo> Languages();
const LanguageInfo& InfoOf(Language language);
// The language of a stored number; a number no language has reads as Chinese,
// as it did when 0 was the only other value.
Language LanguageFromNumber(int32_t number);
int32_t NumberOf(Language language);
// The language of a locale or language tag ("de_AT.UTF-8", "zh-Hant-TW",
// "en"), when the game has it.
std::optional<Language> LanguageForTag(std::string_view tag);
// The language a first start chooses for the system's language tag: the
// game's own when it has it, else English.
Language LanguageForSystem(std::string_view tag);
// The language after current among those the settings panel offers
// (LanguageInfo::offered) and available says are installed, round to the
// first; current itself when no other is.
Language NextLanguage(Language current, bool (*available)(Language));
// The language of a catalog code ("zh_CN", "de"), when the game has it.
std::optional<Language> LanguageForCode(std::string_view code);

}  // namespace game
