#pragma once
// Turns a ClipRecipe into an AudioClip: one oscillator (two when detuned) per
// sounding note, shaped by the voice's envelope, pitch glide, vibrato and
// low-pass, mixed and scaled to the recipe's peak level. The same recipe always
// gives the same samples (the noise is seeded from the clip's name).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipRecipe.h"

namespace engine {

class ClipSynth {
public:
    // Renders recipe at AudioClip::kSampleRate.
    static std::shared_ptr<AudioClip> Render(const ClipRecipe& recipe);
    // Render's samples alone (for a pending clip made on another thread).
    static std::vector<int16_t> RenderSamples(const ClipRecipe& recipe);
    // The number of samples Render makes of recipe, without rendering it.
    static std::size_t SampleCount(const ClipRecipe& recipe);
    // A clip as long as Render's that holds no samples, for an output nobody hears.
    static std::shared_ptr<AudioClip> Silent(const ClipRecipe& recipe);
};

}  // namespace engine
