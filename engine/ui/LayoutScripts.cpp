#include "engine/ui/LayoutScripts.h"

#include "engine/resources/UnicodeLineBreaks.h"

namespace engine {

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

bool LayoutScripts::ReadAllowed(const nlohmann::json& document, std::vector<AllowedText>& allowed, std::string& error) {
    allowed.clear();
    if (!document.is_object() || !document.contains("allowed") || !document["allowed"].is_array()) {
        error = "needs a list \"allowed\"";
        return false;
    }
    const nlohmann::json& list = document["allowed"];
    for (size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& j = list[i];
        auto bad = [&](const std::string& why) {
            error = "allowed entry " + std::to_string(i) + ": " + why;
            return false;
        };
        if (!j.is_object()) return bad("not an object");
        if (!j.contains("text") || !j["text"].is_string() || j["text"].get<std::string>().empty())
            return bad("needs a \"text\"");
        if (!j.contains("why") || !j["why"].is_string() || j["why"].get<std::string>().empty())
            return bad("needs a \"why\"");
        allowed.push_back({j["text"].get<std::string>(), j["why"].get<std::string>()});
    }
    return true;
}

}  // namespace engine
