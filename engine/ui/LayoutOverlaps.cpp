/*
 * Splits the boxes into layers at each blocking box that covers the screen, then tests pairs in
 * drawing order for overlaps that nothing excuses. Find makes one pass for the layers and the last
 * opaque veil, then compares the boxes from that veil on pair by pair, so its cost grows with the
 * square of their number. The helpers above it decide which pairs drop out, and ReadRules supplies
 * the thresholds and the allowed pairs.
 */
#include "engine/ui/LayoutOverlaps.h"

namespace engine {
namespace {

// Below this opacity nothing of a box is seen (half a step of a byte of alpha).
constexpr float kInvisible = 0.5f / 255;

// The tolerance widens outer on all four sides: with 1, an inner box from -1 to 101 still lies
// within an outer one from 0 to 100.
bool Within(const Rect& outer, const Rect& inner, float tolerance) {
    return outer.x - tolerance <= inner.x && outer.y - tolerance <= inner.y &&
           outer.xMax() + tolerance >= inner.xMax() && outer.yMax() + tolerance >= inner.yMax();
}

// The '/' test keeps "Menu/Play" from passing as the parent of "Menu/Player". Equal paths count as
// related too, so siblings that share a name are not reported against each other.
bool Related(const std::string& a, const std::string& b) {
    auto below = [](const std::string& parent, const std::string& child) {
        return child.size() > parent.size() && child.compare(0, parent.size(), parent) == 0 && child[parent.size()] == '/';
    };
    return a == b || below(a, b) || below(b, a);
}

bool IsControl(const LayoutBox& b) { return b.kind == LayoutKind::Button || b.interactive; }

bool MatchFrom(const std::string& p, size_t i, const std::string& s, size_t j) {
    while (i < p.size()) {
        if (p[i] == '*') {
            bool deep = i + 1 < p.size() && p[i + 1] == '*';
            size_t next = i + (deep ? 2 : 1);
            for (size_t k = j; k <= s.size(); ++k) {
                if (MatchFrom(p, next, s, k)) return true;
                // The rest of the pattern was tried at this '/' first, since it may itself go on
                // with one; only then does a single star stop here.
                if (k < s.size() && s[k] == '/' && !deep) return false;
            }
            return false;
        }
        if (j >= s.size() || p[i] != s[j]) return false;
        ++i;
        ++j;
    }
    return j == s.size();
}

}  // namespace

bool LayoutOverlaps::Matches(const std::string& pattern, const std::string& path) {
    return MatchFrom(pattern, 0, path, 0);
}

std::vector<LayoutOverlap> LayoutOverlaps::Find(const std::vector<LayoutBox>& boxes, Vec2 canvas,
                                                const LayoutRules& rules) {
    const float tol = rules.tolerance;
    const Rect screen{0, 0, canvas.x, canvas.y};
    // Each box's layer: the index of the last veil at or before it (0: none).
    std::vector<size_t> layer(boxes.size(), 0);
    size_t hiddenBelow = 0;  // boxes before this index lie under an opaque veil
    size_t current = 0;
    for (size_t i = 0; i < boxes.size(); ++i) {
        const LayoutBox& b = boxes[i];
        if (b.blocks && Within(b.rect, screen, tol)) {
            // The index is shifted by one to leave 0 for "no veil": with a veil at index 3, boxes
            // 0 to 2 have layer 0 and the veil and those after it layer 4.
            current = i + 1;
            if (b.opacity >= rules.veilOpacity) hiddenBelow = i;
        }
        layer[i] = current;
    }
    std::vector<LayoutOverlap> found;
    for (size_t j = hiddenBelow; j < boxes.size(); ++j) {
        const LayoutBox& over = boxes[j];
        // Only unseen text is dropped as the upper box; an unseen box of another kind stays in, as
        // it may still take the presses meant for what lies under it.
        if (over.kind == LayoutKind::Text && over.opacity < kInvisible) continue;
        for (size_t i = hiddenBelow; i < j; ++i) {
            const LayoutBox& under = boxes[i];
            // Nothing of it is seen, and presses there go to the box above.
            if (under.opacity < kInvisible) continue;
            if (Related(under.path, over.path)) continue;
            if (!under.control.empty() && under.control == over.control) continue;
            Rect area = under.rect.Intersect(over.rect);
            // Both sides of the common area must exceed the tolerance, so a long strip one unit
            // thin counts as touching edges.
            if (area.width <= tol || area.height <= tol) continue;
            if (layer[i] == layer[j]) {
                // A box inside a panel or control drawn before it sits on it.
                if (under.kind != LayoutKind::Text && Within(under.rect, over.rect, tol)) continue;
            } else {
                // Behind a light veil only a control cut by what lies over it counts.
                if (!IsControl(under)) continue;
                // A cut is a partial overlap: a control wholly covered, or one wholly surrounding
                // the upper box, does not count here.
                if (Within(under.rect, over.rect, tol) || Within(over.rect, under.rect, tol)) continue;
            }
            bool allowed = false;
            for (const AllowedOverlap& a : rules.allowed)
                if (Matches(a.over, over.path) && Matches(a.under, under.path)) allowed = true;
            if (!allowed) found.push_back({under.path, over.path, area});
        }
    }
    return found;
}

bool LayoutOverlaps::ReadRules(const nlohmann::json& document, LayoutRules& rules, std::string& error) {
    rules = {};
    if (!document.is_object()) {
        error = "the rules are not an object";
        return false;
    }
    for (const char* key : {"veilOpacity", "tolerance"}) {
        if (!document.contains(key)) continue;
        if (!document[key].is_number() || document[key].get<float>() < 0) {
            error = std::string("\"") + key + "\" must be a number of 0 or more";
            return false;
        }
    }
    // Both numbers were checked above, so value() cannot meet a wrong type here; an absent key
    // keeps the default.
    rules.veilOpacity = document.value("veilOpacity", rules.veilOpacity);
    rules.tolerance = document.value("tolerance", rules.tolerance);
    if (!document.contains("allowed")) return true;
    if (!document["allowed"].is_array()) {
        error = "\"allowed\" must be a list";
        return false;
    }
    for (size_t i = 0; i < document["allowed"].size(); ++i) {
        const nlohmann::json& a = document["allowed"][i];
        auto text = [&](const char* key) { return a.is_object() && a.contains(key) && a[key].is_string(); };
        if (!text("over") || !text("under") || !text("why") || a["why"].get<std::string>().empty()) {
            error = "allowed pair " + std::to_string(i) + " needs \"over\", \"under\" and a \"why\"";
            return false;
        }
        rules.allowed.push_back({a["over"].get<std::string>(), a["under"].get<std::string>(), a["why"].get<std::string>()});
    }
    return true;
}

}  // namespace engine
