/*
 * Reads a compiled gettext catalog into a map from message key to translated forms, and answers
 * lookups from it. Load takes a file whole and hands it to Parse, which checks the header and both
 * string tables before it follows an offset, so a cut-short file gives a reason instead of a read
 * past the end. An empty translation counts as none in both lookups.
 */
#include "engine/resources/MessageCatalog.h"

#include <cstdint>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

constexpr uint32_t kMagic = 0x950412de;
// The same four bytes read in the other order: a catalog written with the opposite byte order
// shows this value, and its words are then turned round.
constexpr uint32_t kMagicSwapped = 0xde120495;
// What separates a context from its id, and the forms of a plural, in the file.
constexpr char kContextEnd = '\x04';
// Larger catalogs than a game's texts need are refused rather than read.
constexpr uint32_t kMaxMessages = 1u << 20;

uint32_t Swap(uint32_t v) {
    return (v >> 24) | ((v >> 8) & 0xff00u) | ((v << 8) & 0xff0000u) | (v << 24);
}

// Must give the form the file's originals have, since Parse stores those as they stand: "Open" in
// the context "menu" is "menu", U+0004, "Open".
std::string Key(std::string_view context, std::string_view id) {
    if (context.empty()) return std::string(id);
    std::string key(context);
    key += kContextEnd;
    key += id;
    return key;
}

}  // namespace

std::optional<MessageCatalog> MessageCatalog::Parse(std::string_view bytes, std::string* error) {
    auto fail = [&](const char* why) -> std::optional<MessageCatalog> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (bytes.size() < 28) return fail("too short for a catalog");
    // Puts the bytes together low byte first, whatever the machine's own order. It checks no
    // bounds, so the callers make sure that four bytes follow at.
    auto word = [&](size_t at, bool swapped) {
        uint32_t v = static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8 |
                     static_cast<unsigned char>(bytes[at + 2]) << 16 |
                     static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
        return swapped ? Swap(v) : v;
    };
    uint32_t magic = word(0, false);
    if (magic != kMagic && magic != kMagicSwapped) return fail("not a compiled message catalog");
    bool swapped = magic == kMagicSwapped;
    // Major revision 0 and 1 share the layout read here.
    if ((word(4, swapped) >> 16) > 1) return fail("a catalog revision this reader does not know");
    uint32_t count = word(8, swapped);
    uint32_t originals = word(12, swapped);
    uint32_t translations = word(16, swapped);
    if (count > kMaxMessages) return fail("too many messages");
    // Divides what is left instead of multiplying count, so a huge count cannot overflow: in 100
    // bytes a table at 28 has room for 72 / 8 = 9 entries.
    auto tableFits = [&](uint32_t at) { return at <= bytes.size() && (bytes.size() - at) / 8 >= count; };
    if (!tableFits(originals) || !tableFits(translations)) return fail("a table runs past the end of the file");
    auto string = [&](uint32_t table, uint32_t i, std::string_view* out) {
        uint32_t length = word(table + 8 * i, swapped);
        uint32_t offset = word(table + 8 * i + 4, swapped);
        // The offset is tested first, so the subtraction cannot wrap below zero.
        if (offset > bytes.size() || length > bytes.size() - offset) return false;
        *out = bytes.substr(offset, length);
        return true;
    };

    MessageCatalog catalog;
    for (uint32_t i = 0; i < count; ++i) {
        std::string_view original, translation;
        if (!string(originals, i, &original) || !string(translations, i, &translation))
            return fail("a message runs past the end of the file");
        if (original.empty()) {
            catalog.header_ = std::string(translation);
            continue;
        }
        // A plural's original is "singular\0plural": the singular is its id.
        std::string_view id = original.substr(0, original.find('\0'));
        std::vector<std::string> forms;
        size_t start = 0;
        // Cuts the translation at its NULs, "a\0b" into two forms. An empty translation still
        // gives one empty form, which the lookups treat as a miss.
        while (true) {
            size_t end = translation.find('\0', start);
            forms.emplace_back(translation.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
            if (end == std::string_view::npos) break;
            start = end + 1;
        }
        catalog.messages_[std::string(id)] = std::move(forms);
    }
    // Comes after the loop because the rule stands in the header entry. When it cannot be parsed,
    // the default rule stays.
    if (auto rule = PluralRule::Parse(catalog.Header("Plural-Forms"))) catalog.plurals_ = std::move(*rule);
    return catalog;
}

std::optional<MessageCatalog> MessageCatalog::Load(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot be opened";
        return std::nullopt;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // Parse sees a view of a temporary string that lives until the call ends, so the catalog has
    // to keep copies.
    return Parse(bytes.str(), error);
}

const std::string* MessageCatalog::Find(std::string_view id, std::string_view context) const {
    auto it = messages_.find(Key(context, id));
    if (it == messages_.end() || it->second.empty() || it->second[0].empty()) return nullptr;
    return &it->second[0];
}

const std::string* MessageCatalog::FindPlural(std::string_view singular, unsigned long n, std::string_view context) const {
    auto it = messages_.find(Key(context, singular));
    if (it == messages_.end()) return nullptr;
    size_t form = static_cast<size_t>(plurals_.FormFor(n));
    // The rule and the message may disagree on the number of forms, so the index is checked
    // against the forms held.
    if (form >= it->second.size() || it->second[form].empty()) return nullptr;
    return &it->second[form];
}

std::string MessageCatalog::Header(std::string_view field) const {
    // The colon is part of the match, so "Language" does not find the line "Language-Team: ...".
    std::string prefix = std::string(field) + ":";
    size_t at = 0;
    while (at < header_.size()) {
        size_t end = header_.find('\n', at);
        std::string_view line = std::string_view(header_).substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (line.substr(0, prefix.size()) == prefix) {
            line.remove_prefix(prefix.size());
            while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
            return std::string(line);
        }
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return {};
}

}  // namespace engine
