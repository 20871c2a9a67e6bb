#pragma once
// Finds the labels of a screen that show another language than the screen's:
// Chinese where the screen's language has none (a character of the CJK
// ideographs, with their radicals, strokes and compatibility forms, or of the
// CJK and full-width punctuation), English words on a Chinese screen (a run of
// two or more Latin letters that is not a name), and on a translated screen
// the labels that read as the same screen in English does. The rules allow
// whole texts as bilingual by design, names, and texts that read alike in
// both languages.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ui/ScreenLayout.h"

namespace engine {

// A label's whole text that may hold Chinese on every screen.
struct AllowedText {
    std::string text;
    std::string why;
};

struct ForeignLabel {
    std::string path;  // the label's box
    std::string text;  // all it reads
};

// What the checks let pass beyond the bilingual texts, each with a reason.
struct ScriptRules {
    std::vector<AllowedText> bilingual;  // whole texts that may mix the scripts on any screen
    std::vector<AllowedText> names;      // words in Latin letters a Chinese screen may show
    std::vector<AllowedText> same;       // whole texts that read alike in English and a translation
    std::vector<AllowedText> quoted;     // labels (path patterns in text) that quote a file or the log as written
};

class LayoutScripts {
public:
    // True for an ideograph or a CJK punctuation mark ("，", "。", "：", "（").
    static bool IsChinese(char32_t codePoint);
    // True when the UTF-8 text holds such a character and is not an allowed text.
    static bool ShowsChinese(const std::string& text, const std::vector<AllowedText>& allowed);
    // The labels (in drawing order) that are drawn at all and show Chinese.
    static std::vector<ForeignLabel> Find(const std::vector<LayoutBox>& boxes, const std::vector<AllowedText>& allowed);
    // Reads {"allowed": [{"text", "why"}]}, each with a reason; false with error set.
    static bool ReadAllowed(const nlohmann::json& document, std::vector<AllowedText>& allowed, std::string& error);
    // Reads {"allowed", "names", "same", "quoted"}, lists of {"text", "why"}
    // ("allowed" required, the others optional); false with error set.
    static bool ReadRules(const nlohmann::json& document, ScriptRules& rules, std::string& error);

    // The runs of two or more Latin letters of text, in order, outside the
    // names of files and folders (a word joined to others by '.', '/' or '~').
    static std::vector<std::string> LatinWords(const std::string& text);
    // True when text holds a word of Latin letters that is not a name, and is not a bilingual text.
    static bool ShowsEnglish(const std::string& text, const ScriptRules& rules);
    // The labels (in drawing order) that are drawn at all and show English, but for the quoted ones.
    static std::vector<ForeignLabel> FindEnglish(const std::vector<LayoutBox>& boxes, const ScriptRules& rules);
    // The drawn labels of a translated screen that hold a word and read as a
    // label of the same path on the same screen in English, unless the rules
    // allow that text as the same in both.
    static std::vector<ForeignLabel> FindUntranslated(const std::vector<LayoutBox>& translated,
                                                      const std::vector<LayoutBox>& english, const ScriptRules& rules);
};

}  // namespace engine
