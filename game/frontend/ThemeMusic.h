#pragma once
// The theme that plays from the splash through the login into the menu: one
// looping player that survives scene loads, so the music goes on where it is
// instead of starting again with each scene. It fades out when a scene it
// does not play through is loaded (a battle brings its own music). One exists
// for the whole run, kept in the run's GameServices; a copy made by a later
// scene load removes itself.
#include <memory>
#include <set>
#include <string>

#include "engine/scene/Node.h"

namespace engine {
class AudioSource;
}

namespace game {

class GameServices;

class ThemeMusic : public engine::Node {
public:
    // Seconds the theme takes to fade out when another scene takes over.
    static constexpr float kFadeSeconds = 0.6f;

    // The theme of the current run's services, or none.
    static ThemeMusic* Instance();
    // Builds the run's theme for services, to be added to the first scene.
    static std::unique_ptr<ThemeMusic> Create(GameServices& services);

    explicit ThemeMusic(std::string name = "ThemeMusic");
    ~ThemeMusic() override;

    GameServices* services = nullptr;      // where the run's theme is kept; required
    std::string playOnStart;               // the clip started with the first scene ("" none)
    float volume = 0.3f;                   // the player's level for playOnStart
    std::set<std::string> scenes;          // the scenes the theme plays through

    // Plays clip (looping) at volume; the same clip already playing goes on
    // where it is, only at the new level.
    void Play(const std::string& clip, float volume);
    // Fades the theme out over kFadeSeconds.
    void FadeOut();
    // The clip playing (or fading), or "".
    std::string Playing() const;
    bool IsPlaying() const;

    void Awake() override;
    void Start() override;
    void Update(float deltaTime) override;
    void OnDestroy() override;

private:
    std::unique_ptr<engine::AudioSource> player_;
    float fading_ = 0;  // the level a fade started from; 0 when none runs
    int listener_ = -1;
    bool owner_ = false;  // this is the run's theme
};

}  // namespace game
