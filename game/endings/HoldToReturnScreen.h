#pragma once
// Base of the screens that end a game (game over, victory): holding a finger
// or the mouse button down anywhere, in real time, for a set number of
// seconds takes the player back to the main menu, once. Showing, hiding,
// losing focus and pausing all start the hold over.
#include <string>

#include "engine/scene/Node.h"
#include "game/input/PointerInput.h"

namespace game {

class World;

class HoldToReturnScreen : public engine::Node {
public:
    World* world = nullptr;
    PointerHoldTracker hold;

    // Starts the hold over from nothing.
    virtual void ResetHold();
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;

    // True once the way back to the menu has been taken.
    bool Leaving() const { return leaving_; }

protected:
    // tag opens the screen's log lines, such as "[EndGame] ".
    HoldToReturnScreen(std::string name, std::string tag) : Node(std::move(name)), tag_(std::move(tag)) {}

    // Seconds held so far after this frame's real-time step; a stopped game
    // clock does not stop it. 0 without an engine.
    float TickHold();
    // Shows fraction (clamped to 0..1) on the gauge, an image filled in part.
    static void ShowFill(engine::Node* gauge, float fraction);
    // Once: BeforeReturn, the log line and the way to the menu through the
    // run's fader (at once without one).
    void ReturnToMenu(const std::string& logLine);
    // What the screen does as the player leaves it.
    virtual void BeforeReturn() {}

private:
    std::string tag_;
    bool leaving_ = false;
};

}  // namespace game
