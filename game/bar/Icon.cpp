/*
 * Swells the icon in repeated pulses and checks the stock in World only between them, so a pulse
 * under way finishes even if its reason has gone.
 */
#include "game/bar/Icon.h"

#include <cmath>

#include "game/bar/ButtomUI.h"
#include "game/board/World.h"

namespace game {

void Icon::Pulse() {
    // A repeated request must not reset the time, or the swell would jump back to its start.
    if (pulsing_) return;
    pulsing_ = true;
    time_ = 0;
}

void Icon::Update(float deltaTime) {
    if (!pulsing_) return;
    time_ += deltaTime;
    if (time_ >= kPulseSeconds) {
        time_ = 0;
        localScale = engine::Vec2(1, 1);
        AnimatorEnd();
        return;
    }
    // One smooth swell and back per pulse.
    float s = 1 + kPulseGrowth * std::sin(3.14159265f * time_ / kPulseSeconds);
    localScale = engine::Vec2(s, s);
}

void Icon::AnimatorEnd() {
    bool keep = true;
    if (world && world->datas) {
        switch (kind) {
            // Without game data the icon keeps pulsing; industry stops after one pulse.
            case BarSlot::Culture: keep = world->culture >= world->datas->nextTechNeed; break;
            case BarSlot::Food: keep = world->food <= ButtomUI::kFullRefreshHungerTurns * world->foodCost; break;
            case BarSlot::Industry: keep = false; break;
            default: keep = true; break;
        }
    }
    if (!keep) {
        pulsing_ = false;
        localScale = engine::Vec2(1, 1);
    }
}

}  // namespace game
