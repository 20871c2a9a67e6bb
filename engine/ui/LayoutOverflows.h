#pragma once
// Finds the labels of a screen whose text does not fit its box: laid out
// wider than its rectangle (a line or a word too long for it), taller than
// it (more lines than it holds), or cut by a mask or the screen's edge,
// unless the rules name the label as reaching outside by design. Works on
// the boxes of a dump, so a screen in any language and size is checked the
// same way.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ui/ScreenLayout.h"

namespace engine {

// A label that may reach outside its rectangle by design ('*' within a name,
// "**" across names, as the overlap rules match paths).
struct AllowedOverflow {
    std::string path;
    std::string why;
};

struct OverflowRules {
    // Text no more than this (reference units) beyond its box is a rounding, not an overflow.
    float tolerance = 1;
    std::vector<AllowedOverflow> allowed;
};

enum class OverflowKind { Wider, Taller, Cut };

struct OverflowingLabel {
    std::string path;
    std::string text;
    OverflowKind kind = OverflowKind::Wider;
    float excess = 0;  // reference units beyond the box (or cut off)
};

class LayoutOverflows {
public:
    // The drawn labels (in drawing order) whose text does not fit, each with every way it fails.
    static std::vector<OverflowingLabel> Find(const std::vector<LayoutBox>& boxes, const OverflowRules& rules);
    // "wider than its box", "taller than its box", "cut".
    static const char* Describe(OverflowKind kind);
    // Reads {"tolerance", "allowed": [{"path", "why"}]}; false with error set.
    static bool ReadRules(const nlohmann::json& document, OverflowRules& rules, std::string& error);
};

}  // namespace engine
