#include "engine/resources/UnicodeLineBreaks.h"

#include <algorithm>
#include <iterator>

namespace engine {
namespace {

using C = LineBreakClass;
using Break = UnicodeLineBreaks::Break;

struct Range {
    char32_t first;
    char32_t last;
    LineBreakClass cls;
    bool wide;  // opening or closing punctuation of East Asian width F, W or H
};

constexpr Range kRanges[] = {
#include "engine/resources/LineBreakTable.inc"
};

const Range* Find(char32_t cp) {
    auto it = std::upper_bound(std::begin(kRanges), std::end(kRanges), cp,
                               [](char32_t c, const Range& r) { return c < r.first; });
    if (it == std::begin(kRanges)) return nullptr;
    --it;
    return cp <= it->last ? &*it : nullptr;
}

bool In(C c, std::initializer_list<C> set) { return std::find(set.begin(), set.end(), c) != set.end(); }

// The classes the rules work with: ambiguous, surrogate and unknown ones read
// as letters, conditional Japanese starters as non-starters (the data already
// resolved SA into marks and letters).
C Resolved(char32_t cp) {
    C c = UnicodeLineBreaks::ClassOf(cp);
    if (In(c, {C::AI, C::SG, C::XX, C::SA})) return C::AL;
    if (c == C::CJ) return C::NS;
    return c;
}

bool Wide(char32_t cp) {
    const Range* r = Find(cp);
    return r && r->wide;
}

}  // namespace

LineBreakClass UnicodeLineBreaks::ClassOf(char32_t cp) {
    const Range* r = Find(cp);
    return r ? r->cls : C::XX;
}

std::vector<Break> UnicodeLineBreaks::Analyse(const std::u32string& text) {
    const size_t n = text.size();
    std::vector<Break> out(n, Break::None);
    if (n == 0) return out;
    std::vector<C> cls(n);
    for (size_t i = 0; i < n; ++i) cls[i] = Resolved(text[i]);
    out[n - 1] = Break::Mandatory;

    // What the rules look back at, for the boundary before character i:
    C base = In(cls[0], {C::CM, C::ZWJ}) ? C::AL : cls[0];  // the last character, marks folded into it
    bool baseWide = Wide(text[0]);
    C beforeBase = C::XX;      // the character before that
    C lastNonSpace = base;     // the last character that is not a space
    int regionalRun = base == C::RI ? 1 : 0;
    bool inNumber = base == C::NU;  // inside NU (NU | SY | IS)*
    bool closedNumber = false;      // just after NU (NU | SY | IS)* (CL | CP)

    auto nextClass = [&](size_t i) {  // the class after character i, marks skipped
        for (size_t j = i + 1; j < n; ++j)
            if (!In(cls[j], {C::CM, C::ZWJ})) return cls[j];
        return C::XX;
    };

    for (size_t i = 1; i < n; ++i) {
        const C raw = cls[i - 1];
        // A mark joins the character before it (and takes its class), unless
        // that is a space or a line end; a mark on its own reads as a letter.
        const bool absorbed = In(cls[i], {C::CM, C::ZWJ}) && !In(base, {C::BK, C::CR, C::LF, C::NL, C::SP, C::ZW});
        const C b = In(cls[i], {C::CM, C::ZWJ}) && !absorbed ? C::AL : cls[i];
        auto rule = [&]() -> Break {
            if (raw == C::BK) return Break::Mandatory;
            if (raw == C::CR && b == C::LF) return Break::None;
            if (In(raw, {C::CR, C::LF, C::NL})) return Break::Mandatory;
            if (In(b, {C::BK, C::CR, C::LF, C::NL, C::SP, C::ZW})) return Break::None;
            if (lastNonSpace == C::ZW) return Break::Allowed;
            if (raw == C::ZWJ) return Break::None;
            if (absorbed) return Break::None;
            const C a = base;
            if (a == C::WJ || b == C::WJ) return Break::None;
            if (a == C::GL) return Break::None;
            if (b == C::GL && !In(a, {C::SP, C::BA, C::HY})) return Break::None;
            if (In(b, {C::CL, C::CP, C::EX, C::IS, C::SY})) return Break::None;
            if (lastNonSpace == C::OP) return Break::None;
            if (lastNonSpace == C::QU && b == C::OP) return Break::None;
            if (In(lastNonSpace, {C::CL, C::CP}) && b == C::NS) return Break::None;
            if (lastNonSpace == C::B2 && b == C::B2) return Break::None;
            if (a == C::SP) return Break::Allowed;
            if (a == C::QU || b == C::QU) return Break::None;
            if (a == C::CB || b == C::CB) return Break::Allowed;
            if (In(b, {C::BA, C::HY, C::NS}) || a == C::BB) return Break::None;
            if (In(a, {C::HY, C::BA}) && beforeBase == C::HL) return Break::None;
            if (a == C::SY && b == C::HL) return Break::None;
            if (b == C::IN) return Break::None;
            if ((In(a, {C::AL, C::HL}) && b == C::NU) || (a == C::NU && In(b, {C::AL, C::HL}))) return Break::None;
            if ((a == C::PR && In(b, {C::ID, C::EB, C::EM})) || (In(a, {C::ID, C::EB, C::EM}) && b == C::PO))
                return Break::None;
            if ((In(a, {C::PR, C::PO}) && In(b, {C::AL, C::HL})) || (In(a, {C::AL, C::HL}) && In(b, {C::PR, C::PO})))
                return Break::None;
            // Numbers kept whole: (PR | PO)? (OP | HY)? NU (NU | SY | IS)* (CL | CP)? (PR | PO)?
            if (In(a, {C::PR, C::PO}) && (b == C::NU || (In(b, {C::OP, C::HY}) && nextClass(i) == C::NU)))
                return Break::None;
            if (In(a, {C::OP, C::HY}) && b == C::NU) return Break::None;
            if (inNumber && In(b, {C::NU, C::SY, C::IS, C::CL, C::CP})) return Break::None;
            if ((inNumber || closedNumber) && In(b, {C::PO, C::PR})) return Break::None;
            // Korean syllables.
            if (a == C::JL && In(b, {C::JL, C::JV, C::H2, C::H3})) return Break::None;
            if (In(a, {C::JV, C::H2}) && In(b, {C::JV, C::JT})) return Break::None;
            if (In(a, {C::JT, C::H3}) && b == C::JT) return Break::None;
            if (In(a, {C::JL, C::JV, C::JT, C::H2, C::H3}) && b == C::PO) return Break::None;
            if (a == C::PR && In(b, {C::JL, C::JV, C::JT, C::H2, C::H3})) return Break::None;
            if (In(a, {C::AL, C::HL}) && In(b, {C::AL, C::HL})) return Break::None;
            if (a == C::IS && In(b, {C::AL, C::HL})) return Break::None;
            if (In(a, {C::AL, C::HL, C::NU}) && b == C::OP && !Wide(text[i])) return Break::None;
            if (a == C::CP && !baseWide && In(b, {C::AL, C::HL, C::NU})) return Break::None;
            if (a == C::RI && b == C::RI && regionalRun % 2 == 1) return Break::None;
            if (a == C::EB && b == C::EM) return Break::None;
            return Break::Allowed;
        };
        out[i - 1] = rule();
        if (absorbed) continue;

        const C effective = b;
        beforeBase = base;
        base = effective;
        baseWide = Wide(text[i]);
        if (effective != C::SP) lastNonSpace = effective;
        regionalRun = effective == C::RI ? regionalRun + 1 : 0;
        if (effective == C::NU) {
            inNumber = true;
            closedNumber = false;
        } else if (inNumber && In(effective, {C::SY, C::IS})) {
        } else if (inNumber && In(effective, {C::CL, C::CP})) {
            inNumber = false;
            closedNumber = true;
        } else {
            inNumber = false;
            closedNumber = false;
        }
    }
    return out;
}

std::vector<UnicodeLineBreaks::CodePoint> UnicodeLineBreaks::DecodeUtf8(const std::string& text) {
    std::vector<CodePoint> out;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        bool wellFormed = i + length <= text.size();
        for (size_t k = 1; wellFormed && k < length; ++k)
            wellFormed = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        char32_t cp = 0xFFFD;
        if (!wellFormed) {
            length = 1;
        } else if (length == 1) {
            cp = c < 0x80 ? c : 0xFFFD;
        } else {
            cp = c & (0x7F >> length);
            for (size_t k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        out.push_back({cp, i + length});
        i += length;
    }
    return out;
}

std::vector<Break> UnicodeLineBreaks::AnalyseUtf8(const std::string& text) {
    std::vector<CodePoint> decoded = DecodeUtf8(text);
    std::u32string codePoints;
    for (const CodePoint& cp : decoded) codePoints.push_back(cp.value);
    std::vector<Break> perCodePoint = Analyse(codePoints);
    std::vector<Break> out(text.size(), Break::Inside);
    // The answer for a code point stands at its last byte.
    for (size_t k = 0; k < perCodePoint.size(); ++k) out[decoded[k].end - 1] = perCodePoint[k];
    return out;
}

}  // namespace engine
