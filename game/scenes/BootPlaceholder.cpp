#include "game/scenes/BootPlaceholder.h"

#include "game/frontend/SceneTransitionFader.h"

namespace game {

void BootPlaceholder::Update(float deltaTime) {
    if (left_) return;
    waited_ += deltaTime;
    if (waited_ < kSplashSeconds) return;
    left_ = true;
    if (SceneTransitionFader::Instance) {
        SceneTransitionFader::Instance->FadeAndLoadScene("Menu");
    } else if (GetEngine()) {
        GetEngine()->LoadScene("Menu");
    }
}

}  // namespace game
