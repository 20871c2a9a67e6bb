#pragma once
// The music and effects volumes as the player set them: how far along each
// slider stands (its travel, 0 silence to 1 full), kept in the preferences
// "musicVolume" and "soundVolume", and the level the mixer plays it at
// (engine::VolumeCurve). "music" and "sound" keep the mixer's decibels beside
// them, as they always did; a player whose preferences hold only those (from
// before the travel was kept, when the slider held decibels and anything below
// -20 dB played nothing) gets the travel that sounds as it did.
namespace game {

class GamePrefs;

class VolumeSetting {
public:
    enum class Group { Music, Effects };

    // One key press on a slider: twenty from silence to full.
    static constexpr float kStep = 0.05f;
    // Below this many decibels the sliders of old played nothing.
    static constexpr float kOldMutedBelowDb = -20.0f;

    // The stored travel of group (full when nothing is stored).
    static float Travel(GamePrefs& prefs, Group group);
    // Stores travel (held to 0..1) and the decibels it plays at.
    static void Store(GamePrefs& prefs, Group group, float travel);
    // The mixer level of a slider at travel.
    static float MixerDecibels(float travel);
    // The travel that sounds as an old slider's decibels did.
    static float TravelFromOldDecibels(float decibels);
};

}  // namespace game
