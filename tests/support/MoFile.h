#pragma once
// A compiled message catalog made in memory, laid out as msgfmt writes one
// (without the optional hash table), for tests of the readers of catalogs.
#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

struct MoEntry {
    std::string original;     // "id", "ctx\x04id" or "id\0plural"; "" for the header
    std::string translation;  // forms separated by NUL
};

// A catalog laid out as msgfmt writes one (without the optional hash table).
inline std::string MoFile(std::vector<MoEntry> entries, bool bigEndian = false) {
    auto word = [&](std::string& out, uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            int shift = bigEndian ? (3 - i) * 8 : i * 8;
            out += static_cast<char>((v >> shift) & 0xff);
        }
    };
    const uint32_t n = static_cast<uint32_t>(entries.size());
    const uint32_t originals = 28, translations = originals + 8 * n;
    uint32_t data = translations + 8 * n;
    std::string head, tables, strings;
    word(head, 0x950412de);
    word(head, 0);
    word(head, n);
    word(head, originals);
    word(head, translations);
    word(head, 0);
    word(head, data);
    std::string origTable, transTable;
    for (const MoEntry& e : entries) {
        word(origTable, static_cast<uint32_t>(e.original.size()));
        word(origTable, data + static_cast<uint32_t>(strings.size()));
        strings += e.original + '\0';
    }
    for (const MoEntry& e : entries) {
        word(transTable, static_cast<uint32_t>(e.translation.size()));
        word(transTable, data + static_cast<uint32_t>(strings.size()));
        strings += e.translation + '\0';
    }
    return head + origTable + transTable + strings;
}

}  // namespace testing_support
