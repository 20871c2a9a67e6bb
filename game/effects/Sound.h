#pragma once
// The scene's one sound-effect player: a small pool of players used in
// rotation and the lists of clips by game event. Overlapping effects play on
// different players; when more overlap than there are players, the oldest
// is cut off and restarted with the new clip.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Node.h"

namespace game {

using Clip = std::shared_ptr<const engine::AudioClip>;

class Sound : public engine::Node {
public:
    // Four players: enough for a swap, a combine and an appearing block at once.
    static constexpr int kDefaultSpeakers = 4;

    explicit Sound(std::string name = "Sound") : Node(std::move(name)) {}

    std::vector<engine::AudioSource*> speakers;  // the pool, in rotation order
    std::vector<Clip> moveSounds;                // board sounds by slot
    std::vector<Clip> skillSounds;               // skills 0..16, 17 refused
    std::vector<Clip> otherSounds;               // further effects by slot
    Clip selection, newTech, delect, openMenu;

    // Plays clip now on the next player of the pool (nothing for an empty clip).
    void PlaySound(const Clip& clip);
    // Slot helpers that tolerate a missing slot.
    void PlayMove(int slot) { PlaySound(At(moveSounds, slot)); }
    void PlaySkill(int slot) { PlaySound(At(skillSounds, slot)); }
    void PlayOther(int slot) { PlaySound(At(otherSounds, slot)); }

    // Creates the players and fills the clip lists from the slot table
    // "Scenes/SoundSlots" (clip names of the engine's sound bank).
    void Awake() override;
    // How many clips each Play has started, in order (tests read it).
    const std::vector<Clip>& History() const { return history_; }

private:
    static Clip At(const std::vector<Clip>& list, int slot) {
        return slot >= 0 && slot < static_cast<int>(list.size()) ? list[slot] : nullptr;
    }
    std::vector<std::unique_ptr<engine::AudioSource>> owned_;
    std::vector<Clip> history_;
};

}  // namespace game
