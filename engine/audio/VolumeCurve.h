#pragma once
// The one mapping from how far a volume control stands (its travel: 0 at the
// start, 1 at the end) to the level the mixer plays at. Silence only at the
// very start; past it loudness grows evenly with the travel (twice the travel
// sounds twice as loud: 10 dB), never quieter than kQuietestDb, up to 0 dB at
// the end. The settings panel, the stored preferences and the mixer all go
// through it.
namespace engine {

class VolumeCurve {
public:
    // The level of a control at its start: well below the mixer's silence.
    static constexpr float kSilenceDb = -100.0f;
    // The quietest level a control past its start plays at: still audible.
    static constexpr float kQuietestDb = -40.0f;
    // Decibels for each doubling of the travel (of how loud it sounds).
    static constexpr float kDbPerDoubling = 10.0f;

    // The level of a control at travel (held to 0..1; NaN is the start).
    static float Decibels(float travel);
    // The travel that plays at decibels: 0 at or below kSilenceDb, 1 at 0 dB
    // and above; Decibels(Travel(d)) is d from kQuietestDb to 0 dB.
    static float Travel(float decibels);
};

}  // namespace engine
