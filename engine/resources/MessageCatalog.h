#pragma once
// One language's translations, read from a compiled gettext catalog (a .mo
// file as msgfmt writes it): a message by its id (and context), and a
// message with plural forms by the form the catalog's rule picks for a
// number. It reads the file itself rather than through the C library, so it
// needs no installed system locale and works the same in a browser.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/resources/PluralRule.h"

namespace engine {

class MessageCatalog {
public:
    // An empty catalog: every lookup misses.
    MessageCatalog() = default;

    // The catalog in bytes (a .mo file's content), or nothing with the reason in error.
    static std::optional<MessageCatalog> Parse(std::string_view bytes, std::string* error = nullptr);
    // The catalog in the file at path, or nothing with the reason in error.
    static std::optional<MessageCatalog> Load(const std::string& path, std::string* error = nullptr);

    // The translation of id (in context, when given), or null when the catalog has none.
    const std::string* Find(std::string_view id, std::string_view context = {}) const;
    // The translation of the message singular/plural for n, or null when the catalog has none.
    const std::string* FindPlural(std::string_view singular, unsigned long n, std::string_view context = {}) const;

    // How many messages it translates (the header aside).
    size_t Size() const { return messages_.size(); }
    // The value of one of its header's fields ("Language"), empty when absent.
    std::string Header(std::string_view field) const;
    const PluralRule& Plurals() const { return plurals_; }

private:
    // Key: context, U+0004, id (the .mo file's own form); value: the forms.
    std::unordered_map<std::string, std::vector<std::string>> messages_;
    std::string header_;
    PluralRule plurals_;
};

}  // namespace engine
