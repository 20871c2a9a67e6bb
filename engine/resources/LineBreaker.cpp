#include "engine/resources/LineBreaker.h"

#include "engine/resources/UnicodeLineBreaks.h"

namespace engine {
namespace {

using C = LineBreakClass;

using CodePoint = UnicodeLineBreaks::CodePoint;

constexpr char32_t kTimes = U'\u00D7';  // "5 × 5", "10×10"

bool IsNumber(char32_t cp) { return UnicodeLineBreaks::ClassOf(cp) == C::NU; }
// A character of Chinese, Japanese or Korean writing that stands for a word or a syllable.
bool IsCjk(char32_t cp) {
    C c = UnicodeLineBreaks::ClassOf(cp);
    return c == C::ID || c == C::CJ || c == C::H2 || c == C::H3 || c == C::JL || c == C::JV || c == C::JT;
}
// Punctuation a line may end with but never begin with.
bool IsClosing(char32_t cp) {
    C c = UnicodeLineBreaks::ClassOf(cp);
    return c == C::CL || c == C::CP || c == C::EX || c == C::IS || c == C::NS;
}

// The game's own rules over the Unicode ones: a number stays with the unit
// written right after it ("2级", "8粮食"), and a size stays whole ("5 × 5").
bool KeptTogether(const std::vector<CodePoint>& cps, size_t before) {
    size_t after = before + 1;
    if (after >= cps.size()) return false;
    size_t last = before;  // the last character before the break that is not a space
    while (last > 0 && cps[last].value == U' ') --last;
    char32_t prev = cps[last].value, next = cps[after].value;
    if (last == before && IsNumber(prev) && IsCjk(next)) return true;
    return (IsNumber(prev) && next == kTimes) || (prev == kTimes && IsNumber(next));
}

// A line of exactly one CJK character, besides its closing punctuation and spaces.
bool LoneCjk(const std::string& line) {
    int cjk = 0;
    for (const CodePoint& cp : UnicodeLineBreaks::DecodeUtf8(line)) {
        if (IsCjk(cp.value)) ++cjk;
        else if (!IsClosing(cp.value) && cp.value != U' ') return false;
    }
    return cjk == 1;
}

}  // namespace

std::vector<std::string> LineBreaker::Segments(const std::string& text) {
    std::vector<std::string> out;
    if (text.empty()) return out;
    // The Unicode line-breaking rules (UAX #14): a break before closing
    // punctuation or after opening punctuation is never offered, and Latin
    // words break at spaces and after hyphens.
    const std::vector<CodePoint> cps = UnicodeLineBreaks::DecodeUtf8(text);
    std::u32string values;
    for (const CodePoint& cp : cps) values.push_back(cp.value);
    const std::vector<UnicodeLineBreaks::Break> breaks = UnicodeLineBreaks::Analyse(values);
    size_t start = 0;
    for (size_t k = 0; k < cps.size(); ++k) {
        // breaks[k] tells whether a line may end after this code point; the
        // text always ends with a mandatory break, and so does the last piece.
        size_t end = cps[k].end;
        bool last = end == text.size();
        bool allowed = breaks[k] == UnicodeLineBreaks::Break::Allowed && !KeptTogether(cps, k);
        if (breaks[k] == UnicodeLineBreaks::Break::Mandatory || allowed || last) {
            out.push_back(text.substr(start, end - start));
            start = end;
        }
    }
    return out;
}

std::vector<std::string> LineBreaker::Wrap(const std::string& text, int wrapWidth, const Measure& measure) {
    std::vector<std::string> lines;
    // The pieces of the line being filled, and of the line before it when that one wrapped.
    std::vector<std::string> line;
    std::vector<std::string> previous;
    auto trimmed = [](std::string s) {
        // A line ends before its spaces and its line end, "\r\n" as much as "\n".
        while (!s.empty() && (s.back() == ' ' || s.back() == '\n' || s.back() == '\r')) s.pop_back();
        return s;
    };
    auto joined = [](const std::vector<std::string>& pieces) {
        std::string s;
        for (const std::string& p : pieces) s += p;
        return s;
    };
    // A paragraph ends: its last line takes the previous line's last piece
    // rather than hold a single CJK character, when that leaves more than one
    // on the line before and the width allows.
    auto endParagraph = [&] {
        if (!previous.empty() && previous.size() > 1 && LoneCjk(trimmed(joined(line))) &&
            !LoneCjk(trimmed(joined(std::vector<std::string>(previous.begin(), previous.end() - 1))))) {
            std::vector<std::string> moved = {previous.back()};
            moved.insert(moved.end(), line.begin(), line.end());
            if (wrapWidth <= 0 || measure(trimmed(joined(moved))) <= wrapWidth) {
                previous.pop_back();
                lines.back() = trimmed(joined(previous));
                line = moved;
            }
        }
        lines.push_back(trimmed(joined(line)));
        line.clear();
        previous.clear();
    };
    for (std::string piece : Segments(text)) {
        // A line never begins with a space, after a line end as much as after a wrap.
        if (line.empty()) {
            size_t spaces = piece.find_first_not_of(' ');
            piece.erase(0, spaces == std::string::npos ? piece.size() : spaces);
            if (piece.empty()) continue;
        }
        std::string current = joined(line);
        if (wrapWidth > 0 && !trimmed(current).empty() && measure(trimmed(current + piece)) > wrapWidth) {
            lines.push_back(trimmed(current));
            previous = line;
            line.clear();
        }
        line.push_back(piece);
        if (piece.back() == '\n') endParagraph();
    }
    if (!line.empty() || lines.empty() || (!text.empty() && text.back() == '\n')) endParagraph();
    return lines;
}

}  // namespace engine
