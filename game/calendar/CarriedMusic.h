#pragma once
// The era music carried across a reload of the battle scene (a move taken
// back or redone): the old scene's calendar hands over its player still
// playing, this node keeps it through the load, and the new scene's calendar
// takes it up and goes on with it where it is. Whatever no calendar took up
// is stopped once the next scene stands, so the music never outlives a load.
#include <memory>

#include "engine/scene/Node.h"

namespace engine {
class AudioSource;
class Engine;
}  // namespace engine

namespace game {

class CarriedMusic : public engine::Node {
public:
    static constexpr const char* kName = "CarriedMusic";

    // Keeps player (playing or not) through the next scene load of engine.
    static void Carry(engine::Engine& engine, std::unique_ptr<engine::AudioSource> player);
    // The player carried into the scene being built, or none.
    static std::unique_ptr<engine::AudioSource> Take(engine::Engine& engine);

    explicit CarriedMusic(std::string name = kName) : Node(std::move(name)) {}

    void Awake() override;
    void OnDestroy() override;

private:
    std::unique_ptr<engine::AudioSource> player_;
    int listener_ = -1;
};

}  // namespace game
