#pragma once
// What a player sees on the screen, as boxes for checks of the layout: every
// drawn label (the box of its laid-out text) and every graphic that catches
// the pointer, in drawing order, each with its rectangle in the reference
// frame (origin at the bottom left, y up, as scripts place the pointer).
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace engine {

class Engine;

enum class LayoutKind { Text, Button, Image };

struct LayoutBox {
    std::string path;         // names from the root object down, '/'-separated
    LayoutKind kind = LayoutKind::Image;  // a label, a node that takes presses, or another graphic that catches hits
    Rect rect;                // reference-frame units, cut to its mask and the screen
    float opacity = 1;        // as drawn: the groups' alpha times its colour's (0 for an invisible hit area)
    bool blocks = false;      // catches pointer hits: what lies below it cannot be pressed there
    bool interactive = false; // a press on it reaches a control that takes it now
    std::string control;      // the path of the nearest node on its parent chain that takes presses, or ""
    std::string text;         // what a label reads, as laid out ("" for a graphic)
    // A label's own rectangle and its laid-out text, whole (neither cut to a
    // mask nor to the screen), in reference units; empty for a graphic. Text
    // that reaches outside frame overflows it; rect smaller than laid means
    // a mask or the screen's edge cuts it.
    Rect frame;
    Rect laid;
};

class ScreenLayout {
public:
    // The boxes of the frame the engine would draw now, in drawing order.
    static std::vector<LayoutBox> List(Engine& engine);
    // The boxes as JSON, with the screen's size in reference units:
    // {"canvas": [width, height], "boxes": [{path, kind ("text", "button",
    // "image"), rect [x, y, width, height], opacity, blocks, interactive, control,
    // text, frame and laid (a label's only)}]}.
    static nlohmann::json ToJson(Vec2 canvas, const std::vector<LayoutBox>& boxes);
    // Reads what ToJson wrote; false with error set on anything else.
    static bool FromJson(const nlohmann::json& layout, Vec2& canvas, std::vector<LayoutBox>& boxes, std::string& error);
};

}  // namespace engine
