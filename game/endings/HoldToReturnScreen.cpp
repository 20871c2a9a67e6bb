/*
 * Shares the hold-to-leave logic of the ending screens. A derived Update calls TickHold each
 * frame, draws the result with ShowFill and calls ReturnToMenu when the hold is long enough. The
 * lifecycle handlers go through the virtual ResetHold, so a derived screen's own gauge is cleared
 * too.
 */
#include "game/endings/HoldToReturnScreen.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "game/board/World.h"
#include "game/frontend/SceneTransitionFader.h"

namespace game {

void HoldToReturnScreen::ResetHold() { hold.Reset(); }

void HoldToReturnScreen::OnEnable() { ResetHold(); }

void HoldToReturnScreen::OnDisable() { ResetHold(); }

void HoldToReturnScreen::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) ResetHold();
}

void HoldToReturnScreen::OnApplicationPause(bool paused) {
    if (paused) ResetHold();
}

float HoldToReturnScreen::TickHold() {
    if (!GetEngine()) return 0;
    return hold.Tick(GetEngine()->input(), GetEngine()->time().unscaledDeltaTime);
}

void HoldToReturnScreen::ShowFill(engine::Node* gauge, float fraction) {
    if (gauge && gauge->image) gauge->image->fillAmount = std::clamp(fraction, 0.0f, 1.0f);
}

void HoldToReturnScreen::ReturnToMenu(const std::string& logLine) {
    // Once is enough: the load (or the fade before it) is already under way.
    if (leaving_) return;
    leaving_ = true;
    BeforeReturn();
    engine::Log::Info(tag_ + logLine);
    // The engine is dereferenced here, so callers must first have returned early when GetEngine()
    // is null.
    SceneTransitionFader::GoTo(*GetEngine(), world ? world->services : nullptr, "Menu");
}

}  // namespace game
