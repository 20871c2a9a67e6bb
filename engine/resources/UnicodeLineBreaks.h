#pragma once
// The Unicode line-breaking algorithm (UAX #14, with numbers kept whole as in
// its "Examples of Customization", Example 7): where a text may, must or must
// not end a line. The class of each code point comes from a table generated at
// build time from the Unicode Character Database. Knows nothing of fonts or of
// the game's own rules on top (LineBreaker adds those).
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Line-break classes of the Unicode Character Database, as LineBreak.txt names them.
enum class LineBreakClass : uint8_t {
    XX, BK, CR, LF, NL, SP, ZW, ZWJ, CM, WJ, GL, BA, BB, B2, HY, CB, CL, CP, EX, IN, NS, OP,
    QU, IS, NU, PO, PR, SY, AI, AL, CJ, EB, EM, H2, H3, HL, ID, JL, JV, JT, RI, SA, SG
};

class UnicodeLineBreaks {
public:
    enum class Break : uint8_t {
        None,       // a line must not end here
        Allowed,    // a line may end here
        Mandatory,  // a line must end here (after a line end, and at the end of the text)
        Inside,     // inside a character's bytes (UTF-8 only)
    };

    // The class of one code point as the data gives it (XX where it gives none).
    static LineBreakClass ClassOf(char32_t codePoint);
    // For each code point: may a line end after it. Empty text: empty list.
    static std::vector<Break> Analyse(const std::u32string& text);
    // For each byte of UTF-8 text: may a line end after it; bytes inside a
    // character are Inside; an ill-formed byte counts as one character.
    static std::vector<Break> AnalyseUtf8(const std::string& text);
    // The code points of UTF-8 text, each with the byte after its last; an
    // ill-formed byte counts as one character, U+FFFD.
    struct CodePoint {
        char32_t value;
        size_t end;
    };
    static std::vector<CodePoint> DecodeUtf8(const std::string& text);
};

}  // namespace engine
