#pragma once
// The small pieces of reading that a move line and a move list's header
// share: splitting a line into words and reading a plain whole number.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace game {

struct MoveText {
    // The words of line, split at spaces and tabs.
    static std::vector<std::string_view> Words(std::string_view line);
    // The whole number word spells (digits only, no sign), if it is at most most.
    static std::optional<uint64_t> Number(std::string_view word, uint64_t most);
    // line without its comment (from "#") and without a closing carriage return.
    static std::string_view Content(std::string_view line);
};

}  // namespace game
