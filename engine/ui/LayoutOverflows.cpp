/*
 * Measures the laid-out text of each visible label against the label's rectangle and against the
 * part of it left showing, and lists what goes beyond the tolerance. Find works on rules that
 * ReadRules fills from JSON through ReasonedList, and borrows the path patterns of LayoutOverlaps
 * to spare the labels named there. The functions share no state, so Find also runs on default
 * rules.
 */
#include "engine/ui/LayoutOverflows.h"

#include <algorithm>

#include "engine/ui/LayoutOverlaps.h"
#include "engine/ui/ReasonedList.h"

namespace engine {

std::vector<OverflowingLabel> LayoutOverflows::Find(const std::vector<LayoutBox>& boxes, const OverflowRules& rules) {
    std::vector<OverflowingLabel> found;
    for (const LayoutBox& b : boxes) {
        if (b.text.empty() || b.opacity <= 0 || b.laid.width <= 0 || b.laid.height <= 0) continue;
        bool allowed = std::any_of(rules.allowed.begin(), rules.allowed.end(),
                                   [&](const AllowedOverflow& a) { return LayoutOverlaps::Matches(a.path, b.path); });
        if (allowed) continue;
        // Each kind is judged by itself, so one label can be listed up to three times: text laid
        // 120 wide in a frame of 100 gives Wider with 20, and Cut with 40 if only 80 of it shows.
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
    // Earlier rules are dropped before anything is checked, so after a false the caller holds
    // defaults, perhaps with the new tolerance.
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
    std::vector<std::pair<std::string, std::string>> entries;
    if (!ReasonedList::Read(document, "allowed", "path", true, entries, error)) return false;
    for (auto& [path, why] : entries) rules.allowed.push_back({std::move(path), std::move(why)});
    return true;
}

}  // namespace engine
