#pragma once
// A persistent full-screen cover that fades in, loads another scene behind
// it and fades out over the new scene. One exists for the whole run and is
// kept in the run's GameServices; a copy made by a later scene load removes
// itself. Fades run in game time, so a stopped clock holds them.
#include <memory>
#include <string>

#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"

namespace game {

class GameServices;

class SceneTransitionFader : public engine::Node {
public:
    // The fader of the current run's services, or none.
    static SceneTransitionFader* Instance();

    explicit SceneTransitionFader(std::string name = "SceneTransitionFader") : Node(std::move(name)) {}
    ~SceneTransitionFader() override;

    GameServices* services = nullptr;    // where the run's fader is kept; required
    engine::Node* coverGroup = nullptr;  // the node whose group is the cover; found among the children if unset
    float fadeDuration = 0.5f;

    // Builds a fader for services with its black cover, ready to be added to a scene.
    static std::unique_ptr<SceneTransitionFader> Create(GameServices& services);
    // Starts a transition: fade in, load sceneName, one frame, fade out.
    void FadeAndLoadScene(const std::string& sceneName);
    // Fades to sceneName through the fader of services, or loads it at once
    // when there is none (no services, or scenes started directly).
    static void GoTo(engine::Engine& engine, GameServices* services, const std::string& sceneName);
    // Stops any transition and clears the cover at once; a started load goes on.
    void CancelTransition();
    // True while a transition runs.
    bool Transitioning() const { return routine_ != 0 && RoutineRunning(routine_); }

    void Awake() override;
    void OnDestroy() override;

private:
    void SetCover(float alpha, bool blocking);
    enum class Phase { FadeIn, Loading, OneFrame, FadeOut };
    Phase phase_ = Phase::FadeIn;
    float t_ = 0;
    std::shared_ptr<engine::SceneLoad> load_;
    int routine_ = 0;
    bool ready_ = false;
};

}  // namespace game
