/*
 * Fades a cover in, loads a scene behind it and fades out again, as one routine that moves through
 * four phases over successive frames. Its progress lives in phase_, t_ and load_, so a new request
 * resets them and starts over. Awake registers the fader in the game services and keeps it alive
 * across scene loads; GoTo looks for it there and loads directly when there is none. Without a
 * cover the scenes still change, only without a fade.
 */
#include "game/frontend/SceneTransitionFader.h"

#include <algorithm>
#include <sstream>

#include "engine/core/Log.h"
#include "game/GameServices.h"

namespace game {

using engine::Log;

SceneTransitionFader* SceneTransitionFader::Instance() {
    GameServices* current = GameServices::Current();
    return current ? current->fader : nullptr;
}

SceneTransitionFader::~SceneTransitionFader() {
    // Cleared only when it points here, so a duplicate going away does not unregister the fader in
    // use.
    if (services && services->fader == this) services->fader = nullptr;
}

std::unique_ptr<SceneTransitionFader> SceneTransitionFader::Create(GameServices& services) {
    auto fader = std::make_unique<SceneTransitionFader>();
    fader->services = &services;
    fader->AddCanvas(1000);  // above every scene's own surfaces
    engine::Node* cover = fader->Add<engine::Node>("Cover");
    cover->SetStretch();
    cover->AddImage("", engine::Color::Black());
    cover->AddGroup();
    return fader;
}

void SceneTransitionFader::Awake() {
    if (!services) {
        Log::Error("[Fader] No game services given; this fader does nothing.");
        return;
    }
    if (services->fader && services->fader != this) {
        Log::Warning("[Fader] Duplicate instance, destroying this one.");
        Destroy();
        return;
    }
    // Registered before the cover is looked for, so a fader without one still serves scene
    // changes.
    services->fader = this;
    DontDestroyOnLoad();
    if (!coverGroup) {
        for (const auto& c : Children()) {
            if (c->group) {
                coverGroup = c.get();
                break;
            }
        }
    }
    if (!coverGroup) {
        Log::Error("[Fader] The cover group is not assigned and no child has one; fades are invisible.");
        return;
    }
    ready_ = true;
    SetCover(0, false);
    std::ostringstream line;
    line << "[Fader] Ready. fadeDuration = " << fadeDuration;
    Log::Info(line.str());
}

void SceneTransitionFader::OnDestroy() {
    if (services && services->fader == this) services->fader = nullptr;
}

void SceneTransitionFader::SetCover(float alpha, bool blocking) {
    if (!coverGroup || !coverGroup->group) return;
    coverGroup->group->alpha = alpha;
    coverGroup->group->blocksRaycasts = blocking;
    coverGroup->group->interactable = blocking;
}

void SceneTransitionFader::FadeAndLoadScene(const std::string& sceneName) {
    Log::Info("[Fader] FadeAndLoadScene called. Target = " + sceneName);
    // The old routine must stop before the reset, since both would read the same phase_, t_ and
    // load_.
    StopAllRoutines();
    phase_ = Phase::FadeIn;
    t_ = 0;
    load_.reset();
    bool fades = ready_;
    // The cover takes the input at once, while still transparent, so the old scene cannot be
    // clicked during the fade.
    if (fades) SetCover(0, true);
    routine_ = StartRoutine([this, sceneName, fades]() -> bool {
        engine::Engine* e = GetEngine();
        if (!e) return false;
        switch (phase_) {
            case Phase::FadeIn: {
                // With a duration of 0.5 and frames of 0.2, the cover goes 0.4, 0.8, 1; on that
                // third frame the routine falls through and starts the load. A duration of 0 skips
                // straight to it.
                if (fades && t_ < fadeDuration) {
                    t_ += e->time().deltaTime;
                    float k = fadeDuration > 0 ? std::clamp(t_ / fadeDuration, 0.0f, 1.0f) : 1.0f;
                    SetCover(k, true);
                    if (t_ < fadeDuration) return true;
                }
                if (fades) SetCover(1, true);
                load_ = e->LoadSceneAsync(sceneName);
                phase_ = Phase::Loading;
                return true;
            }
            case Phase::Loading:
                if (!load_->isDone) return true;
                phase_ = Phase::OneFrame;
                return true;
            // The cover stays opaque for a further frame after the load is done, before the fade
            // out begins.
            case Phase::OneFrame:
                phase_ = Phase::FadeOut;
                t_ = 0;
                // Input is given back here, before the cover starts to clear.
                if (fades) SetCover(1, false);
                return true;
            case Phase::FadeOut: {
                if (fades && t_ < fadeDuration) {
                    t_ += e->time().deltaTime;
                    float k = fadeDuration > 0 ? std::clamp(t_ / fadeDuration, 0.0f, 1.0f) : 1.0f;
                    // The same frames as above give 0.6, 0.2 and 0, after which returning false
                    // ends the routine.
                    SetCover(1 - k, false);
                    if (t_ < fadeDuration) return true;
                }
                if (fades) SetCover(0, false);
                return false;
            }
        }
        return false;
    });
}

void SceneTransitionFader::GoTo(engine::Engine& engine, GameServices* services, const std::string& sceneName) {
    if (services && services->fader)
        services->fader->FadeAndLoadScene(sceneName);
    else
        engine.LoadScene(sceneName);
}

void SceneTransitionFader::CancelTransition() {
    StopAllRoutines();
    routine_ = 0;
    // Clears the cover and frees the input at once, whatever phase the fade had reached.
    if (ready_) SetCover(0, false);
}

}  // namespace game
