#pragma once
// Finds the boxes of a screen that overlap where they should not: two labels,
// two controls, or a label and a control, drawn one over the other, unless
// one is the other's ancestor, both belong to the same control, the lower
// one is a panel the upper sits inside, or the rules name the pair as on top
// by design. A veil (a box that catches the pointer over the whole screen)
// puts everything below it behind a modal: a veil at least as opaque as the
// rules' veilOpacity hides what lies below; a lighter one leaves it legible,
// and then only a box above it that cuts a control below counts.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/ui/ScreenLayout.h"

namespace engine {

// A pair drawn one over the other by design: the box whose path matches over
// may lie over the one whose path matches under ('*' stands for any run of
// characters within one name, "**" for any run across names).
struct AllowedOverlap {
    std::string over;
    std::string under;
    std::string why;
};

struct LayoutRules {
    // A veil this opaque (or more) hides what lies below it.
    float veilOpacity = 0.5f;
    // Overlaps no wider or taller than this (reference units) are edges that touch.
    float tolerance = 1;
    std::vector<AllowedOverlap> allowed;
};

struct LayoutOverlap {
    std::string under;  // the box drawn first
    std::string over;   // the box drawn over it
    Rect area;          // where they overlap
};

class LayoutOverlaps {
public:
    // The overlaps of boxes (in drawing order) on a screen of canvas reference units.
    static std::vector<LayoutOverlap> Find(const std::vector<LayoutBox>& boxes, Vec2 canvas, const LayoutRules& rules);
    // True when path matches pattern ('*' within a name, "**" across names).
    static bool Matches(const std::string& pattern, const std::string& path);
    // Reads {"veilOpacity", "tolerance", "allowed": [{"over", "under", "why"}]}; false with error set.
    static bool ReadRules(const nlohmann::json& document, LayoutRules& rules, std::string& error);
};

}  // namespace engine
