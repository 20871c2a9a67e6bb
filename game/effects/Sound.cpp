/*
 * Plays sound effects on a small pool of players, and fills that pool and the clip lists from a
 * JSON table. PlaySound does nothing while the pool is empty, so Awake normally comes first. The
 * speakers list is itself the rotation, while owned_ keeps the created players alive.
 */
#include "game/effects/Sound.h"

#include <nlohmann/json.hpp>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Log.h"
#include "engine/core/OutsideJson.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Engine.h"

namespace game {

void Sound::PlaySound(const Clip& clip) {
    if (!clip || speakers.empty()) return;
    engine::AudioSource* player = speakers.front();
    player->SetClip(clip);
    player->Play();
    // The player just used moves to the back, so the front is the one started longest ago.
    speakers.erase(speakers.begin());
    speakers.push_back(player);
    history_.push_back(clip);
    // At the 257th entry the oldest 128 go at once, leaving 129, so the history stays bounded
    // without an erase on each sound.
    if (history_.size() > 256) history_.erase(history_.begin(), history_.begin() + 128);
}

void Sound::Awake() {
    engine::Engine* e = GetEngine();
    if (!e) return;
    int count = kDefaultSpeakers;
    auto text = e->resources().ReadText("Scenes/SoundSlots");
    nlohmann::json table = text ? engine::ParseOutsideJson(*text) : nlohmann::json();
    if (!table.is_object()) {
        engine::Log::Error("[Sound] The clip table \"Scenes/SoundSlots\" is missing or not JSON; effects stay silent");
        table = nlohmann::json::object();
    }
    if (table.contains("speakers") && table["speakers"].is_number_integer())
        count = std::max(1, std::min(16, table["speakers"].get<int>()));
    if (speakers.empty()) {
        for (int i = 0; i < count; ++i) {
            owned_.push_back(std::make_unique<engine::AudioSource>(e->audio(), engine::AudioGroup::Effects));
            speakers.push_back(owned_.back().get());
        }
    }
    auto clip = [&](const nlohmann::json& name) -> Clip {
        if (!name.is_string() || name.get<std::string>().empty()) return nullptr;
        return e->sounds().Get(name.get<std::string>());
    };
    // A missing key leaves the list as it was. A name that is empty or not a string still adds a
    // null clip, so the names after it keep their slot numbers.
    auto list = [&](const char* key, std::vector<Clip>& out) {
        if (!table.contains(key) || !table[key].is_array()) return;
        out.clear();
        for (const auto& name : table[key]) out.push_back(clip(name));
    };
    list("moveSounds", moveSounds);
    list("skillSounds", skillSounds);
    list("otherSounds", otherSounds);
    if (table.contains("selection")) selection = clip(table["selection"]);
    if (table.contains("newTech")) newTech = clip(table["newTech"]);
    if (table.contains("delect")) delect = clip(table["delect"]);
    if (table.contains("openMenu")) openMenu = clip(table["openMenu"]);
}

}  // namespace game
