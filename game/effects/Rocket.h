#pragma once
// A rocket on its launch pad. Its launch animation moves the service tower
// away (MoveSteel), lights the engine (StartFire) and lifts off (StartFly),
// which pays the player 50 culture; it then rises faster and faster and its
// pooled object is hidden 1000 fixed steps later. The victory screen's rocket
// flies the same way but is silent and pays nothing.
#include <string>

#include "game/core/DropEffects.h"
#include "game/effects/OneShotEffect.h"
#include "game/effects/Sound.h"

namespace game {

class World;

class Rocket : public OneShotEffect {
public:
    // Culture paid at lift-off.
    static constexpr int kCulturePaid = DropEffects::kRocketCulture;
    // Top speed when the scene sets none.
    static constexpr int kDefaultTopSpeed = 100;
    // Rise per fixed step for each unit of speed, in board units.
    static constexpr float kRisePerSpeed = 0.15f;
    // Fixed steps from lift-off until the rocket is gone (20 s at 50 per second).
    static constexpr int kFlySteps = 1000;

    explicit Rocket(std::string name = "Rocket");

    // --- fields ---
    World* world = nullptr;
    int speed = 0;
    int setSpeed = 0;  // top speed; 0 means 100
    Clip fire, move;
    bool fly = false;
    bool vectory = false;  // the victory screen's rocket: silent, pays nothing
    int flyCount = 0;

    // Hooks the launch events.
    void Awake() override;
    // Starts the launch from the pad (the pooled object is placed and shown by the caller).
    void Launch();
    // Rises while flying; hides the pooled object once the flight is over.
    void FixedUpdate() override;

    // Launch events.
    void StartFly();
    void MoveSteel();
    void StartFire();

protected:
    bool FinishWithoutMotion() override;
};

}  // namespace game
