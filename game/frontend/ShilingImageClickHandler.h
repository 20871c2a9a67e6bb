#pragma once
// The age-rating picture of the menu: a click opens the scene's notice
// window with this picture's title, body and size, in the interface
// language. Without a window in the scene, clicks do nothing.
#include <string>

#include "engine/scene/Node.h"

namespace game {

class MenuData;
class ShilingPopup;

class ShilingImageClickHandler : public engine::Node {
public:
    explicit ShilingImageClickHandler(std::string name = "ShilingImage") : Node(std::move(name)) {}

    std::string title, body;  // text ids, shown in the player's language
    engine::Vec2 popupSize{1024, 720};
    ShilingPopup* popup = nullptr;          // found at start
    MenuData* menuData = nullptr;           // the language

    // Finds the scene's notice window, also a hidden one; logs one error when there is none.
    void Start() override;
    bool OnPointerClick(engine::PointerEvent& e) override;
    bool HandlesPointer() const override { return true; }
};

}  // namespace game
