/*
 * Prepares the window once, then fills in its texts and switches its node on and off. Start and
 * Show share one guarded start-up, so either may come first.
 */
#include "game/frontend/ShilingPopup.h"

namespace game {

void ShilingPopup::Start() { StartUp(); }

void ShilingPopup::StartUp() {
    // A second pass would add another close listener and put the default size back over one asked
    // for since.
    if (startedUp_) return;
    startedUp_ = true;
    if (closeButton && closeButton->button) closeButton->button->AddListener([this] { Close(); });
    ApplyStyle();
    SetSize(defaultSize);
}

void ShilingPopup::Show(const std::string& title, const std::string& body, std::optional<engine::Vec2> overrideSize) {
    // Start-up first, so that its default size never undoes the size asked for here.
    StartUp();
    SetActive(true);
    // Without a size the panel stays as it is, so the size from an earlier call remains in force.
    if (overrideSize) SetSize(*overrideSize);
    if (titleText && titleText->text) titleText->text->text = title;
    if (bodyText && bodyText->text) bodyText->text->text = body;
}

void ShilingPopup::Close() { SetActive(false); }

void ShilingPopup::SetSize(engine::Vec2 size) {
    if (panelRoot) panelRoot->sizeDelta = size;
}

void ShilingPopup::ApplyStyle() {
    if (bgImage && bgImage->image) bgImage->image->color = bgColor;
    if (frameImage && frameImage->image) frameImage->image->color = frameTint;
}

nlohmann::json ShilingPopup::DumpState() const {
    // A window without a panel reports a null size.
    return {{"shown", Shown()},
            {"size", panelRoot ? nlohmann::json{panelRoot->sizeDelta.x, panelRoot->sizeDelta.y} : nlohmann::json()},
            {"title", titleText && titleText->text ? titleText->text->text : ""},
            {"body", bodyText && bodyText->text ? bodyText->text->text : ""}};
}

}  // namespace game
