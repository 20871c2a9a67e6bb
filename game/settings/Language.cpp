/*
 * Keeps the table of languages and answers every lookup by scanning it, so a new language needs
 * its row here. Stored numbers, catalog codes and system tags each have their own lookup, with
 * different answers for a value that matches nothing. The table's order also sets the order in
 * which NextLanguage steps.
 */
#include "game/settings/Language.h"

#include <array>
#include <cctype>

namespace game {
namespace {

// The pseudo-language's code is one of ISO 639's codes kept for local use.
constexpr std::array<LanguageInfo, 4> kLanguages{{
    {Language::Chinese, "zh_CN", "中文", false, false, true},
    {Language::English, "en", "English", true, true, true},
    {Language::German, "de", "Deutsch", true, true, true},
    {Language::Pseudo, "qps", "Pseudo", true, true, false},
}};

std::string Lower(std::string_view text) {
    std::string out(text);
    // tolower is undefined for negative values other than EOF, hence the cast through unsigned
    // char.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::span<const LanguageInfo> Languages() { return kLanguages; }

const LanguageInfo& InfoOf(Language language) {
    for (const LanguageInfo& info : kLanguages)
        if (info.language == language) return info;
    return kLanguages[0];
}

Language LanguageFromNumber(int32_t number) {
    for (const LanguageInfo& info : kLanguages)
        if (static_cast<int32_t>(info.language) == number) return info.language;
    return Language::Chinese;
}

int32_t NumberOf(Language language) { return static_cast<int32_t>(language); }

// Matches the whole code, case included: "zh_CN" is found, "zh" is not.
std::optional<Language> LanguageForCode(std::string_view code) {
    for (const LanguageInfo& info : kLanguages)
        if (code == info.code) return info.language;
    return std::nullopt;
}

std::optional<Language> LanguageForTag(std::string_view tag) {
    // The language subtag alone decides: every Chinese, English and German
    // region and script reads the one catalog of its language.
    auto primary = [](std::string_view text) { return Lower(text.substr(0, text.find_first_of("-_.@"))); };
    // Both sides are cut at the first separator and lowered, so "zh-Hant-TW" and the code "zh_CN"
    // both become "zh". An empty tag matches nothing.
    std::string wanted = primary(tag);
    for (const LanguageInfo& info : kLanguages)
        if (!wanted.empty() && wanted == primary(info.code)) return info.language;
    return std::nullopt;
}

Language NextLanguage(Language current, bool (*available)(Language)) {
    const size_t count = kLanguages.size();
    size_t at = 0;
    for (size_t i = 0; i < count; ++i)
        if (kLanguages[i].language == current) at = i;
    // Steps round the table and ends on current's own row. From German, step 1 meets Pseudo, which
    // is not offered, and step 2 wraps to Chinese.
    for (size_t step = 1; step <= count; ++step) {
        const LanguageInfo& next = kLanguages[(at + step) % count];
        if (next.offered && available(next.language)) return next.language;
    }
    return current;
}

// A tag such as "fr_FR" has no row and gives English, whereas an unknown stored number gives
// Chinese.
Language LanguageForSystem(std::string_view tag) { return LanguageForTag(tag).value_or(Language::English); }

}  // namespace game
