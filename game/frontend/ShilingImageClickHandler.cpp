/*
 * Start looks up the scene's notice window once, and each click then translates the title and body
 * afresh, so a change of language shows at the next click.
 */
#include "game/frontend/ShilingImageClickHandler.h"

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "game/frontend/ShilingPopup.h"
#include "game/settings/MenuData.h"
#include "game/settings/Texts.h"

namespace game {

namespace {

// Depth first, testing the node before its children; the first match in tree order wins.
ShilingPopup* FindPopup(engine::Node& node) {
    if (auto* popup = dynamic_cast<ShilingPopup*>(&node)) return popup;
    for (const auto& child : node.Children())
        if (ShilingPopup* found = FindPopup(*child)) return found;
    return nullptr;
}

}  // namespace

void ShilingImageClickHandler::Start() {
    if (GetEngine()) popup = FindPopup(GetEngine()->SceneRoot());
    if (!popup) engine::Log::Error("[ShilingImageClickHandler] ShilingPopup not found in scene.");
}

bool ShilingImageClickHandler::OnPointerClick(engine::PointerEvent&) {
    if (!popup) return true;
    Language language = LanguageOf(menuData);
    popup->Show(Tr(language, title.c_str()), Tr(language, body.c_str()), popupSize);
    return true;
}

}  // namespace game
