#include "engine/resources/LineBreaker.h"

#include "engine/resources/UnicodeLineBreaks.h"

namespace engine {

std::vector<std::string> LineBreaker::Segments(const std::string& text) {
    std::vector<std::string> out;
    if (text.empty()) return out;
    // The Unicode line-breaking rules (UAX #14): a break before closing
    // punctuation or after opening punctuation is never offered, and Latin
    // words break at spaces and after hyphens.
    const std::vector<UnicodeLineBreaks::Break> breaks = UnicodeLineBreaks::AnalyseUtf8(text);
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // breaks[i] tells whether a line may end after byte i; the text
        // always ends with a mandatory break, and so does the last piece.
        bool last = i + 1 == text.size();
        if (breaks[i] == UnicodeLineBreaks::Break::Mandatory || breaks[i] == UnicodeLineBreaks::Break::Allowed || last) {
            out.push_back(text.substr(start, i + 1 - start));
            start = i + 1;
        }
    }
    return out;
}

std::vector<std::string> LineBreaker::Wrap(const std::string& text, int wrapWidth, const Measure& measure) {
    std::vector<std::string> lines;
    std::string line;
    auto trimmed = [](std::string s) {
        // A line ends before its spaces and its line end, "\r\n" as much as "\n".
        while (!s.empty() && (s.back() == ' ' || s.back() == '\n' || s.back() == '\r')) s.pop_back();
        return s;
    };
    for (const std::string& piece : Segments(text)) {
        std::string candidate = line + piece;
        if (wrapWidth > 0 && !trimmed(line).empty() && measure(trimmed(candidate)) > wrapWidth) {
            lines.push_back(trimmed(line));
            candidate = piece;
        }
        line = candidate;
        if (!line.empty() && line.back() == '\n') {
            lines.push_back(trimmed(line));
            line.clear();
        }
    }
    if (!line.empty() || lines.empty() || (!text.empty() && text.back() == '\n')) lines.push_back(trimmed(line));
    return lines;
}

}  // namespace engine
