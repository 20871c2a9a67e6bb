/*
 * Adds up frame times until kSplashSeconds is reached, then requests the fade to "Menu" just once.
 */
#include "game/scenes/BootPlaceholder.h"

#include "game/frontend/SceneTransitionFader.h"

namespace game {

void BootPlaceholder::Update(float deltaTime) {
    if (left_) return;
    waited_ += deltaTime;
    if (waited_ < kSplashSeconds) return;
    left_ = true;
    if (GetEngine()) SceneTransitionFader::GoTo(*GetEngine(), "Menu");
}

}  // namespace game
