/*
 * Turns slider travel into mixer decibels and back, and keeps both in the preferences. Travel
 * prefers the stored travel and derives one from the decibels when there is none, while Store
 * writes the two together so that they agree.
 */
#include "game/settings/VolumeSetting.h"

#include <algorithm>

#include "engine/audio/VolumeCurve.h"
#include "game/settings/GamePrefs.h"

namespace game {

namespace {

struct Keys {
    const char* travel;
    const char* decibels;
};

Keys KeysOf(VolumeSetting::Group group) {
    return group == VolumeSetting::Group::Music ? Keys{"musicVolume", "music"} : Keys{"soundVolume", "sound"};
}

// Read where no travel is stored (a travel is never negative).
constexpr float kNoTravel = -1;

}  // namespace

float VolumeSetting::Travel(GamePrefs& prefs, Group group) {
    const Keys keys = KeysOf(group);
    float travel = prefs.GetFloat(keys.travel, kNoTravel);
    // A stored 0 is a real setting, silence, and must not fall through to the decibels.
    if (travel >= 0) return std::min(travel, 1.0f);
    // The old sliders started at 0 dB.
    return TravelFromOldDecibels(prefs.GetFloat(keys.decibels, 0));
}

void VolumeSetting::Store(GamePrefs& prefs, Group group, float travel) {
    const Keys keys = KeysOf(group);
    travel = std::clamp(travel, 0.0f, 1.0f);
    prefs.SetFloat(keys.travel, travel);
    prefs.SetFloat(keys.decibels, MixerDecibels(travel));
}

float VolumeSetting::MixerDecibels(float travel) { return engine::VolumeCurve::Decibels(travel); }

float VolumeSetting::TravelFromOldDecibels(float decibels) {
    // Exactly -20 still goes through the curve; -20.5 gives 0.
    if (decibels < kOldMutedBelowDb) return 0;
    return engine::VolumeCurve::Travel(decibels);
}

}  // namespace game
