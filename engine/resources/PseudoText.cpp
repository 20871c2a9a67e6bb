#include "engine/resources/PseudoText.h"

#include <cctype>

namespace engine {
namespace {

// Each ASCII letter's accented twin, all from Latin-1 and Latin Extended-A,
// which the game's font draws; letters with no such twin there stay plain.
const char* const kUpper[26] = {"Å", "B", "Ç", "Ď", "É", "F", "Ĝ", "Ĥ", "Î", "Ĵ", "Ķ", "Ĺ", "M",
                                "Ñ", "Ö", "P", "Q", "Ŕ", "Ŝ", "Ţ", "Û", "V", "Ŵ", "X", "Ý", "Ž"};
const char* const kLower[26] = {"á", "b", "ç", "ď", "é", "f", "ĝ", "ĥ", "î", "ĵ", "ķ", "ĺ", "m",
                                "ñ", "ö", "p", "q", "ŕ", "š", "ţ", "û", "v", "ŵ", "x", "ý", "ž"};

// Tildes in runs this long, so that the padding of a long line can wrap.
constexpr int kRun = 5;

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The length of a placeholder ("{0}", "{12}") at text[i], or 0.
size_t PlaceholderAt(std::string_view text, size_t i) {
    if (text[i] != '{') return 0;
    size_t j = i + 1;
    while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
    return j > i + 1 && j < text.size() && text[j] == '}' ? j + 1 - i : 0;
}

void Pad(std::string& out, int characters) {
    int tildes = PseudoText::PaddingFor(characters);
    for (int i = 0; i < tildes; ++i) {
        if (i % kRun == 0) out += ' ';
        out += '~';
    }
}

}  // namespace

int PseudoText::PaddingFor(int characters) { return characters <= 0 ? 0 : (characters * 2 + 4) / 5; }

std::string PseudoText::Lengthen(std::string_view text) {
    if (text.empty()) return {};
    std::string out = "[";
    int line = 0;  // characters of the current line
    for (size_t i = 0; i < text.size();) {
        char c = text[i];
        if (size_t n = PlaceholderAt(text, i)) {
            out.append(text.substr(i, n));
            line += static_cast<int>(n);
            i += n;
            continue;
        }
        if (c == '\n') {
            Pad(out, line);
            line = 0;
        } else if (!IsContinuation(c)) {
            ++line;
        }
        if (c >= 'A' && c <= 'Z') out += kUpper[c - 'A'];
        else if (c >= 'a' && c <= 'z') out += kLower[c - 'a'];
        else out += c;
        ++i;
    }
    Pad(out, line);
    out += ']';
    return out;
}

}  // namespace engine
