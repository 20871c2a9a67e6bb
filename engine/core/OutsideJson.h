#pragma once
// JSON read from outside the program (scripts, recordings, preferences,
// tables, the store's files) is parsed through here. The library's parser
// keeps no stack of its own, but copying, comparing and printing a value
// recurse once per level, so a document nested deeper than any the game reads
// is refused before it is parsed, with a message, instead of overflowing the
// stack later.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

// The deepest nesting of arrays and objects read from outside: the deepest
// file the game reads or writes nests six levels (a script's steps, a step,
// its events, an event, its position), so this leaves ample room, and printing
// a value this deep takes a few tens of KiB of stack even in a sanitizer build.
constexpr int kOutsideJsonMaxDepth = 64;

// The nesting depth of text, counted over brackets outside strings; stops
// counting once past limit. Malformed text is left to the parser.
int JsonNestingDepth(std::string_view text, int limit);

// The message for a document refused for its nesting ("nested deeper than 64 levels").
std::string TooDeepMessage(int maxDepth = kOutsideJsonMaxDepth);

// text parsed; a discarded value when it is not JSON or nests deeper than
// maxDepth, and then *problem (when given) says which: "not valid JSON" or TooDeepMessage().
nlohmann::json ParseOutsideJson(std::string_view text, std::string* problem = nullptr,
                                int maxDepth = kOutsideJsonMaxDepth);

}  // namespace engine
