/*
 * Reads label texts letter by letter to find wording that does not belong on a screen, and loads
 * the exception lists that excuse some of it. The CJK check rests on IsChinese, the English check
 * on LatinWords, and the translation check compares texts at equal paths in two sets of boxes. All
 * three pass over empty and fully transparent labels and return path and text in drawing order.
 */
#include "engine/ui/LayoutScripts.h"

#include <map>
#include <set>

#include "engine/resources/UnicodeLineBreaks.h"
#include "engine/ui/LayoutOverlaps.h"
#include "engine/ui/ReasonedList.h"

namespace engine {

// The ranges are inclusive and leave gaps on purpose of the test: kana (0x3040 to 0x30FF) and
// Hangul syllables fall outside them, so a text of those alone is not counted.
bool LayoutScripts::IsChinese(char32_t c) {
    return (c >= 0x2E80 && c <= 0x2FDF)     // radicals
           || (c >= 0x3000 && c <= 0x303F)  // CJK symbols and punctuation
           || (c >= 0x31C0 && c <= 0x31EF)  // strokes
           || (c >= 0x3200 && c <= 0x33FF)  // enclosed letters, compatibility
           || (c >= 0x3400 && c <= 0x4DBF)  // extension A
           || (c >= 0x4E00 && c <= 0x9FFF)  // unified ideographs
           || (c >= 0xF900 && c <= 0xFAFF)  // compatibility ideographs
           || (c >= 0xFE30 && c <= 0xFE4F)  // compatibility forms
           || (c >= 0xFF00 && c <= 0xFF60)  // full-width punctuation and letters
           || (c >= 0xFFE0 && c <= 0xFFE6)  // full-width signs
           || (c >= 0x20000 && c <= 0x3FFFF);  // the supplementary ideographic planes
}

// An exception must equal the whole text byte for byte; a text that differs by one space is
// scanned like any other.
bool LayoutScripts::ShowsChinese(const std::string& text, const std::vector<AllowedText>& allowed) {
    for (const AllowedText& a : allowed)
        if (a.text == text) return false;
    for (const UnicodeLineBreaks::CodePoint& c : UnicodeLineBreaks::DecodeUtf8(text))
        if (IsChinese(c.value)) return true;
    return false;
}

std::vector<ForeignLabel> LayoutScripts::Find(const std::vector<LayoutBox>& boxes, const std::vector<AllowedText>& allowed) {
    std::vector<ForeignLabel> found;
    for (const LayoutBox& b : boxes)
        if (!b.text.empty() && b.opacity > 0 && ShowsChinese(b.text, allowed)) found.push_back({b.path, b.text});
    return found;
}

namespace {

bool ReadList(const nlohmann::json& document, const char* key, bool required, std::vector<AllowedText>& list,
              std::string& error) {
    std::vector<std::pair<std::string, std::string>> entries;
    if (!ReasonedList::Read(document, key, "text", required, entries, error)) return false;
    // The list is replaced only once the reading has succeeded, so a failure leaves its old
    // entries in place.
    list.clear();
    for (auto& [text, why] : entries) list.push_back({std::move(text), std::move(why)});
    return true;
}

bool Listed(const std::vector<AllowedText>& list, const std::string& text) {
    for (const AllowedText& a : list)
        if (a.text == text) return true;
    return false;
}

}  // namespace

bool LayoutScripts::ReadAllowed(const nlohmann::json& document, std::vector<AllowedText>& allowed, std::string& error) {
    return ReadList(document, "allowed", true, allowed, error);
}

bool LayoutScripts::ReadRules(const nlohmann::json& document, ScriptRules& rules, std::string& error) {
    // The chain stops at the first list that fails, so error speaks of that one, and the lists
    // before it have already been replaced.
    return ReadList(document, "allowed", true, rules.bilingual, error) &&
           ReadList(document, "names", false, rules.names, error) && ReadList(document, "same", false, rules.same, error) &&
           ReadList(document, "quoted", false, rules.quoted, error);
}

// "Open age.json, OK 5x" gives "Open" and "OK": the second token is a file name, and the single
// letter of the last is too short to be a word.
std::vector<std::string> LayoutScripts::LatinWords(const std::string& text) {
    std::vector<std::string> words;
    // A token: what lies between spaces and the characters outside ASCII.
    auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    size_t i = 0;
    while (i < text.size()) {
        // The cast in the scan below matters where char is signed: the bytes of a UTF-8 sequence
        // would be negative there and pass as less than 0x80.
        size_t end = i;
        while (end < text.size() && text[end] != ' ' && static_cast<unsigned char>(text[end]) < 0x80) ++end;
        std::string token = text.substr(i, end - i);
        bool path = token.find_first_of("/~") != std::string::npos;
        for (size_t dot = token.find('.'); !path && dot != std::string::npos; dot = token.find('.', dot + 1))
            path = dot + 1 < token.size() && letter(token[dot + 1]);  // "age.json", not "again."
        if (!path) {
            std::string word;
            // The added space ends a word that reaches the token's end; without it the last word
            // would be lost.
            for (char c : token + ' ') {
                if (letter(c)) {
                    word += c;
                    continue;
                }
                if (word.size() >= 2) words.push_back(word);
                word.clear();
            }
        }
        // An empty token means that i stands on a space or a byte outside ASCII; stepping over it
        // keeps the loop from standing still.
        i = end == i ? i + 1 : end;
    }
    return words;
}

// Names are compared word by word and with their case, so a name listed as "Abc" does not excuse
// "ABC".
bool LayoutScripts::ShowsEnglish(const std::string& text, const ScriptRules& rules) {
    if (Listed(rules.bilingual, text)) return false;
    for (const std::string& word : LatinWords(text))
        if (!Listed(rules.names, word)) return true;
    return false;
}

std::vector<ForeignLabel> LayoutScripts::FindEnglish(const std::vector<LayoutBox>& boxes, const ScriptRules& rules) {
    std::vector<ForeignLabel> found;
    for (const LayoutBox& b : boxes) {
        if (b.text.empty() || b.opacity <= 0 || !ShowsEnglish(b.text, rules)) continue;
        bool quoted = false;
        // For quoted entries the text field holds a pattern for the label's path, not words to
        // compare with what it reads.
        for (const AllowedText& q : rules.quoted) quoted = quoted || LayoutOverlaps::Matches(q.text, b.path);
        if (!quoted) found.push_back({b.path, b.text});
    }
    return found;
}

std::vector<ForeignLabel> LayoutScripts::FindUntranslated(const std::vector<LayoutBox>& translated,
                                                          const std::vector<LayoutBox>& english,
                                                          const ScriptRules& rules) {
    std::map<std::string, std::set<std::string>> read;  // what each path reads in English (a list's names repeat)
    for (const LayoutBox& b : english)
        if (!b.text.empty() && b.opacity > 0) read[b.path].insert(b.text);
    std::vector<ForeignLabel> found;
    for (const LayoutBox& b : translated) {
        // Texts without a Latin word, such as plain numbers, read alike in every language and
        // prove nothing.
        if (b.text.empty() || b.opacity <= 0 || LatinWords(b.text).empty()) continue;
        if (Listed(rules.same, b.text) || Listed(rules.bilingual, b.text)) continue;
        auto it = read.find(b.path);
        // A path with no counterpart in the English boxes is passed over, and so is a text that
        // occurs there only under another path.
        if (it != read.end() && it->second.count(b.text)) found.push_back({b.path, b.text});
    }
    return found;
}

}  // namespace engine
