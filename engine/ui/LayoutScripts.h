#pragma once
// Finds the labels of a screen that show Chinese where the screen's language
// has none: a character of the CJK ideographs (with their radicals, strokes
// and compatibility forms) or of the CJK and full-width punctuation, unless
// the rules allow that whole text as bilingual by design.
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
};

}  // namespace engine
