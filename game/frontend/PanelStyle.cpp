#include "game/frontend/PanelStyle.h"

#include <algorithm>

#include "game/ui/PanelPalette.h"

namespace game {

using engine::Node;
using engine::Vec2;

namespace {

// The close badge sits this far in from the window's top-right corner, clear of the gilded line.
const Vec2 kCloseInset{-28, -30};
// A button's label keeps clear of its rim.
constexpr float kLabelMarginX = 12;
constexpr float kLabelMarginY = 4;
constexpr int kSmallestLabel = 20;

// One line that shrinks to fit, from fontSize down to the smallest label size
// (then wraps).
void FitOneLine(Node& node, int fontSize, engine::Color colour) {
    engine::Text& t = node.AddText("", fontSize, colour);
    t.wrap = false;
    t.bestFit = true;
    t.minSize = std::min(fontSize, kSmallestLabel);
    t.maxSize = fontSize;
    // A longer language's text that fits no size of one line takes two.
    t.wrapWhenTight = true;
}

void Tint(engine::Button& button) {
    button.highlightedColor = palette::kButtonHovered;
    button.pressedColor = palette::kButtonPressed;
    button.disabledColor = palette::kButtonDisabled;
}

}  // namespace

void PanelStyle::Veil(Node& node) {
    // A graphic that catches hits is the frontmost under the pointer: presses and the pointer's hover end here.
    node.AddImage("", palette::kVeil).raycastTarget = true;
}

Node* PanelStyle::Window(Node& parent, const std::string& name, Vec2 at, Vec2 size, const std::string& picture) {
    Node* window = parent.Add<Node>(name);
    window->SetCentered(at, size);
    window->AddImage(picture);
    return window;
}

Node* PanelStyle::RibbonTitle(Node& parent, Vec2 windowAt, Vec2 windowSize, int fontSize, float ribbonHeight) {
    Node* title = parent.Add<Node>("Title");
    // The ribbon's middle, less its rounded ends.
    const float ribbonTop = windowAt.y + windowSize.y / 2 - 2;
    title->SetCentered({windowAt.x, ribbonTop - ribbonHeight / 2},
                       {windowSize.x * kRibbonWidth - ribbonHeight, ribbonHeight - 6});
    FitOneLine(*title, fontSize, palette::kTextOnGold);
    return title;
}

Node* PanelStyle::TextButton(Node& parent, const std::string& name, Vec2 at, Vec2 size, std::function<void()> onClick,
                             int fontSize) {
    Node* b = parent.Add<Node>(name);
    b->SetCentered(at, size);
    b->AddImage("Pictures/Menu/button");
    Tint(b->AddButton(std::move(onClick)));
    Node* text = b->Add<Node>("Text");
    text->SetStretch(kLabelMarginX, kLabelMarginY, kLabelMarginX, kLabelMarginY);
    FitOneLine(*text, fontSize, palette::kTextOnGold);
    return b;
}

Node* PanelStyle::CloseBadge(Node& parent, Vec2 windowAt, Vec2 windowSize, std::function<void()> onClick) {
    Vec2 corner = windowAt + windowSize * 0.5f;
    Vec2 at = corner + kCloseInset - Vec2(kCloseSide, kCloseSide) * 0.5f;
    return Badge(parent, "Close", at, "Pictures/Menu/button_close", std::move(onClick));
}

Node* PanelStyle::Badge(Node& parent, const std::string& name, Vec2 at, const std::string& picture,
                        std::function<void()> onClick) {
    Node* b = parent.Add<Node>(name);
    b->SetCentered(at, {kCloseSide, kCloseSide});
    b->AddImage(picture);
    Tint(b->AddButton(std::move(onClick)));
    return b;
}

}  // namespace game
