#pragma once
// Where a text may be broken into lines, and its breaking into lines no wider
// than a width. Knows nothing of fonts: the caller measures.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class LineBreaker {
public:
    // Width of a piece of text in any unit the caller likes.
    using Measure = std::function<int(const std::string&)>;

    // The text cut at every place a line may end; a piece keeps its trailing
    // spaces, and a piece ending in "\n" must end its line.
    static std::vector<std::string> Segments(const std::string& text);
    // Lines no wider than wrapWidth (0: only at "\n"), without trailing
    // spaces; a piece too wide on its own gets a line of its own.
    static std::vector<std::string> Wrap(const std::string& text, int wrapWidth, const Measure& measure);
};

}  // namespace engine
