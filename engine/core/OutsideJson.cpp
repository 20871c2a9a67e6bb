/*
 * Measures the nesting of the raw text first and hands it to the parser only when it stays within
 * the limit.
 */
#include "engine/core/OutsideJson.h"

#include <algorithm>

namespace engine {

int JsonNestingDepth(std::string_view text, int limit) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        // Brackets inside a string are plain text, so {"a":"[["} has depth 1, not 3.
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            // Past the limit the exact depth no longer matters: with limit 2, "[[[[" returns 3 at
            // its third bracket.
            if (deepest > limit) return deepest;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

std::string TooDeepMessage(int maxDepth) { return "nested deeper than " + std::to_string(maxDepth) + " levels"; }

nlohmann::json ParseOutsideJson(std::string_view text, std::string* problem, int maxDepth) {
    if (JsonNestingDepth(text, maxDepth) > maxDepth) {
        if (problem) *problem = TooDeepMessage(maxDepth);
        return nlohmann::json(nlohmann::json::value_t::discarded);
    }
    // The false turns exceptions off, so a syntax error comes back as a discarded value.
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() && problem) *problem = "not valid JSON";
    return root;
}

}  // namespace engine
