/*
 * Keeps one theme player alive across scene changes. Awake registers this object in services and
 * listens for scene loads; Start plays the opening clip; loading a scene that is not in scenes
 * starts a fade, which Update carries out. fading_ is the state they share: 0 means no fade, and
 * any other value is the volume the fade began at.
 */
#include "game/frontend/ThemeMusic.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "game/GameServices.h"
#include "game/board/World.h"

namespace game {

ThemeMusic* ThemeMusic::Instance() {
    GameServices* current = GameServices::Current();
    return current ? current->themeMusic : nullptr;
}

std::unique_ptr<ThemeMusic> ThemeMusic::Create(GameServices& services) {
    auto theme = std::make_unique<ThemeMusic>();
    theme->services = &services;
    return theme;
}

ThemeMusic::ThemeMusic(std::string name) : Node(std::move(name)) {}

ThemeMusic::~ThemeMusic() {
    if (services && services->themeMusic == this) services->themeMusic = nullptr;
}

void ThemeMusic::Awake() {
    if (!services) {
        engine::Log::Error("[ThemeMusic] No game services given; the theme stays silent.");
        return;
    }
    // A second theme removes itself before owner_ is set, so its Start plays nothing and the first
    // goes on undisturbed.
    if (services->themeMusic && services->themeMusic != this) {
        Destroy();
        return;
    }
    services->themeMusic = this;
    owner_ = true;
    DontDestroyOnLoad();
    if (engine::Engine* e = GetEngine()) {
        listener_ = e->AddSceneLoadedListener([this](const std::string& scene) {
            if (!scenes.count(scene)) FadeOut();
        });
    }
}

void ThemeMusic::Start() {
    if (!owner_ || playOnStart.empty()) return;
    // The first scene has no battle or menu to set the stored volumes yet.
    if (GetEngine()) World::ApplyStoredVolumes(services->prefs, GetEngine()->audio());
    Play(playOnStart, volume);
}

void ThemeMusic::Play(const std::string& clip, float level) {
    engine::Engine* e = GetEngine();
    if (!e || clip.empty()) return;
    if (!player_) {
        player_ = std::make_unique<engine::AudioSource>(e->audio(), engine::AudioGroup::Music);
        player_->SetLoop(true);
    }
    // Ends a running fade and restores the level before the clip is compared, so the same clip
    // continues from where it is rather than starting over.
    fading_ = 0;
    player_->SetVolume(level);
    if (player_->IsPlaying() && player_->Clip() && player_->Clip()->Name() == clip) return;
    player_->SetClip(e->sounds().Get(clip));
    player_->Play();
}

void ThemeMusic::FadeOut() {
    // A second call during a fade is ignored, since a new, lower starting volume would slow it.
    // The 0.001 floor lets a theme at volume 0 still count as fading and be stopped by Update.
    if (player_ && player_->IsPlaying() && fading_ == 0) fading_ = std::max(player_->Volume(), 1e-3f);
}

void ThemeMusic::Update(float deltaTime) {
    if (fading_ <= 0 || !player_) return;
    // The theme fades on the real clock: a paused game still lets it go.
    const float step = fading_ * std::max(deltaTime, GetEngine() ? GetEngine()->time().unscaledDeltaTime : 0.0f) /
                       kFadeSeconds;
    // The drop is a share of the starting volume, so the fade is linear: from 0.8, half of
    // kFadeSeconds leaves 0.4.
    const float next = player_->Volume() - step;
    if (next <= 0) {
        player_->Stop();
        fading_ = 0;
    } else {
        player_->SetVolume(next);
    }
}

std::string ThemeMusic::Playing() const {
    return player_ && player_->IsPlaying() && player_->Clip() ? player_->Clip()->Name() : std::string();
}

bool ThemeMusic::IsPlaying() const { return player_ && player_->IsPlaying(); }

void ThemeMusic::OnDestroy() {
    if (listener_ >= 0 && GetEngine()) GetEngine()->RemoveSceneLoadedListener(listener_);
    listener_ = -1;
    // The player gives its voice back while the mixer is still there.
    player_.reset();
    // Only the registered theme clears the entry; a duplicate being destroyed must not unregister
    // the live one.
    if (services && services->themeMusic == this) services->themeMusic = nullptr;
}

}  // namespace game
