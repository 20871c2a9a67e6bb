#include "engine/ui/LayoutOverflows.h"

#include <algorithm>

#include "engine/ui/LayoutOverlaps.h"

namespace engine {

std::vector<OverflowingLabel> LayoutOverflows::Find(const std::vector<LayoutBox>& boxes, const OverflowRules& rules) {
    std::vector<OverflowingLabel> found;
    for (const LayoutBox& b : boxes) {
        if (b.text.empty() || b.opacity <= 0 || b.laid.width <= 0 || b.laid.height <= 0) continue;
        bool allowed = std::any_of(rules.allowed.begin(), rules.allowed.end(),
                                   [&](const AllowedOverflow& a) { return LayoutOverlaps::Matches(a.path, b.path); });
        if (allowed) continue;
        auto add = [&](OverflowKind kind, float excess) {
            if (excess > rules.tolerance) found.push_back({b.path, b.text, kind, excess});
        };
        add(OverflowKind::Wider, b.laid.width - b.frame.width);
        add(OverflowKind::Taller, b.laid.height - b.frame.height);
        // What the mask or the screen leaves of the text, against the whole of it.
        add(OverflowKind::Cut, std::max(b.laid.width - b.rect.width, b.laid.height - b.rect.height));
    }
    return found;
}

const char* LayoutOverflows::Describe(OverflowKind kind) {
    switch (kind) {
        case OverflowKind::Wider: return "wider than its box";
        case OverflowKind::Taller: return "taller than its box";
        case OverflowKind::Cut: return "cut";
    }
    return "cut";
}

bool LayoutOverflows::ReadRules(const nlohmann::json& document, OverflowRules& rules, std::string& error) {
    rules = OverflowRules{};
    if (!document.is_object() || !document.contains("allowed") || !document["allowed"].is_array()) {
        error = "needs a list \"allowed\"";
        return false;
    }
    if (document.contains("tolerance")) {
        if (!document["tolerance"].is_number() || document["tolerance"].get<float>() < 0) {
            error = "\"tolerance\" must be a number of 0 or more";
            return false;
        }
        rules.tolerance = document["tolerance"].get<float>();
    }
    const nlohmann::json& list = document["allowed"];
    for (size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& j = list[i];
        auto bad = [&](const std::string& why) {
            error = "allowed entry " + std::to_string(i) + ": " + why;
            return false;
        };
        if (!j.is_object()) return bad("not an object");
        if (!j.contains("path") || !j["path"].is_string() || j["path"].get<std::string>().empty())
            return bad("needs a \"path\"");
        if (!j.contains("why") || !j["why"].is_string() || j["why"].get<std::string>().empty())
            return bad("needs a \"why\"");
        rules.allowed.push_back({j["path"].get<std::string>(), j["why"].get<std::string>()});
    }
    return true;
}

}  // namespace engine
