#pragma once
// Base of the effects that play one animation from its beginning each time
// they are used (explosions, the skill flash, floating numbers, rockets): the
// animation runs on the node itself, on game time with real time beside it,
// and its events call the subclass's named operations.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/scene/Node.h"

namespace game {

class OneShotEffect : public engine::Node {
public:
    engine::Animator animator;

    // Runs the animation by this frame's game and real time; without an
    // animation to play, lets FinishWithoutMotion do its work instead.
    void Update(float deltaTime) override;

protected:
    explicit OneShotEffect(std::string name) : Node(std::move(name)) {}

    // The engine's animation of that name, played on this node; its events are the subclass's to register.
    void UseAnimation(const std::string& name);
    // Plays the animation from its beginning, also for an effect taken over midway.
    void Replay();
    // With no animation to play (its file missing or damaged), does at once
    // what the animation's events would have done; true when that ends this frame.
    virtual bool FinishWithoutMotion() = 0;
};

}  // namespace game
