/*
 * Runs the splash wait as a routine that continues while it returns true, then shows the login
 * overlay, until OnLoginSuccess sets leavingBoot and starts the scene change.
 */
#include "game/store/BootController.h"

#include "engine/scene/Engine.h"
#include "game/frontend/SceneTransitionFader.h"

namespace game {

void BootController::Start() {
    if (splashImage) splashImage->SetActive(true);
    if (loginOverlay) loginOverlay->SetActive(false);
    splashWaited_ = 0;
    StartRoutine([this]() -> bool {
        if (!GetEngine()) return false;
        splashWaited_ += GetEngine()->time().unscaledDeltaTime;
        if (splashWaited_ < kSplashSeconds) return true;
        if (!leavingBoot) {
            if (splashImage) splashImage->SetActive(false);
            if (loginOverlay) loginOverlay->SetActive(true);
        }
        return false;
    });
}

void BootController::OnLoginSuccess() {
    if (leavingBoot || IsDestroyed() || !ActiveInHierarchy() || !GetEngine()) return;
    // Set before the transition begins, so that a repeated success returns at the guard above.
    leavingBoot = true;
    // Ends a splash wait still running, which could otherwise bring up the login overlay during
    // the transition.
    StopAllRoutines();
    if (loginOverlay) loginOverlay->SetActive(false);
    SceneTransitionFader::GoTo(*GetEngine(), services, nextSceneName);
}

}  // namespace game
