#pragma once
// Group transparency for a whole subtree: alpha multiplies every graphic
// below; blocksRaycasts false lets pointer hits pass; interactable false
// disables every button below.

namespace engine {

struct CanvasGroup {
    float alpha = 1;
    bool blocksRaycasts = true;
    bool interactable = true;
};

}  // namespace engine
