/*
 * Cuts a line of text into pieces without copying: the views from Words and Content point into the
 * caller's text, which must outlive them.
 */
#include "game/core/MoveText.h"

namespace game {

std::vector<std::string_view> MoveText::Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

std::optional<uint64_t> MoveText::Number(std::string_view word, uint64_t most) {
    // 20 digits hold every 64-bit number; a longer word is out of range anyway.
    if (word.empty() || word.size() > 20) return std::nullopt;
    uint64_t value = 0;
    for (char c : word) {
        if (c < '0' || c > '9') return std::nullopt;
        const uint64_t digit = static_cast<uint64_t>(c - '0');
        // Tests the bound before multiplying, so value cannot overflow. With most 255 and value
        // 25, digit 5 passes (250 / 10 is 25) and digit 6 fails (249 / 10 is 24). The first test
        // keeps most - digit from wrapping.
        if (digit > most || value > (most - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

std::string_view MoveText::Content(std::string_view line) {
    size_t hash = line.find('#');
    if (hash != std::string_view::npos) line = line.substr(0, hash);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

}  // namespace game
