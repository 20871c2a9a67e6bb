/*
 * Passes pointer events to the menu; a press acts on whatever the menu has selected, so the enter
 * event must have come first.
 */
#include "game/frontend/MenuItem.h"

#include "game/frontend/MainMenu.h"

namespace game {

bool MenuItem::OnPointerEnter(engine::PointerEvent&) {
    if (mainMenu && number >= 0) mainMenu->HightLight(number);
    return true;
}

bool MenuItem::OnPointerExit(engine::PointerEvent&) {
    if (mainMenu && number >= 0) mainMenu->NoHightLight();
    return true;
}

bool MenuItem::OnPointerDown(engine::PointerEvent&) {
    if (mainMenu) mainMenu->Click();
    return true;
}

}  // namespace game
