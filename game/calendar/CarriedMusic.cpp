#include "game/calendar/CarriedMusic.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/Engine.h"

namespace game {

namespace {

// The carrier of this load: one that has not yet let its player go.
CarriedMusic* Live(engine::Engine& engine) {
    for (const auto& child : engine.PersistentRoot().Children())
        if (child->Name() == CarriedMusic::kName && !child->IsDestroyed())
            return static_cast<CarriedMusic*>(child.get());
    return nullptr;
}

}  // namespace

void CarriedMusic::Carry(engine::Engine& engine, std::unique_ptr<engine::AudioSource> player) {
    if (!player) return;
    // A second hand-over before a load replaces the first.
    if (CarriedMusic* earlier = Live(engine)) {
        earlier->player_ = std::move(player);
        return;
    }
    CarriedMusic* carrier = engine.PersistentRoot().Add<CarriedMusic>();
    carrier->player_ = std::move(player);
}

std::unique_ptr<engine::AudioSource> CarriedMusic::Take(engine::Engine& engine) {
    CarriedMusic* carrier = Live(engine);
    return carrier ? std::move(carrier->player_) : nullptr;
}

void CarriedMusic::Awake() {
    engine::Engine* e = GetEngine();
    if (!e) return;
    // Scene-loaded listeners run once the new scene is built and awake: its
    // calendar has had its chance to take the player by then.
    listener_ = e->AddSceneLoadedListener([this](const std::string&) {
        player_.reset();
        Destroy();
    });
}

void CarriedMusic::OnDestroy() {
    if (listener_ >= 0 && GetEngine()) GetEngine()->RemoveSceneLoadedListener(listener_);
    listener_ = -1;
    // The player gives its voice back while the mixer is still there.
    player_.reset();
}

}  // namespace game
