#pragma once
// The one look of the game's windows: the veil behind a window that keeps
// everything behind it out of play, the frame pictures (Pictures/Panels/
// panel_*) with the title in dark letters on their gold ribbon, parchment
// text buttons and the round close badge in a window's top-right corner.
#include <functional>
#include <string>

#include "engine/scene/Node.h"

namespace game {

class PanelStyle {
public:
    // The frame pictures' ribbon: across 60 % of the width, from 2 units below the top edge.
    static constexpr float kRibbonHeight = 56;
    static constexpr float kRibbonWidth = 0.6f;
    static constexpr float kCloseSide = 84;

    // Makes node the veil behind a window: it dims the screen and takes every
    // press and every pointer over it, so nothing behind it reacts.
    static void Veil(engine::Node& node);
    // A window of that size centred at `at` on parent, drawn with a frame picture.
    static engine::Node* Window(engine::Node& parent, const std::string& name, engine::Vec2 at, engine::Vec2 size,
                                const std::string& picture);
    // The title label "Title" on the ribbon of the window of that size centred
    // at windowAt on parent (the window itself, or a node over it), shrinking to fit.
    static engine::Node* RibbonTitle(engine::Node& parent, engine::Vec2 windowAt, engine::Vec2 windowSize, int fontSize,
                                     float ribbonHeight = kRibbonHeight);
    // A parchment button with its dark label in the child "Text".
    static engine::Node* TextButton(engine::Node& parent, const std::string& name, engine::Vec2 at, engine::Vec2 size,
                                    std::function<void()> onClick, int fontSize = 34);
    // The round close badge "Close" in the top-right corner of that window, inside its gilded line.
    static engine::Node* CloseBadge(engine::Node& parent, engine::Vec2 windowAt, engine::Vec2 windowSize,
                                    std::function<void()> onClick);
    // A round gold badge button showing picture, brighter under the pointer.
    static engine::Node* Badge(engine::Node& parent, const std::string& name, engine::Vec2 at, const std::string& picture,
                               std::function<void()> onClick);
};

}  // namespace game
