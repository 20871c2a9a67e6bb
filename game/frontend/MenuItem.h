#pragma once
// One item of the main menu (or the backdrop, number -1): tells the menu when
// the pointer enters or leaves it and when it is pressed.
#include "engine/scene/Node.h"

namespace game {

class MainMenu;

class MenuItem : public engine::Node {
public:
    explicit MenuItem(std::string name = "MenuItem") : Node(std::move(name)) {}

    MainMenu* mainMenu = nullptr;
    int number = -1;

    bool HandlesPointer() const override { return true; }
    bool OnPointerEnter(engine::PointerEvent& e) override;
    bool OnPointerExit(engine::PointerEvent& e) override;
    bool OnPointerDown(engine::PointerEvent& e) override;
};

}  // namespace game
