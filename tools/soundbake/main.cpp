// Makes every clip of assets/Sounds and writes each as a WAV file, so a person
// can listen to them, and prints how long the synthesis took.
//   soundbake [out-folder]        (default: ./sounds-baked)
// The last lines are figures: "name: value".
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/audio/ClipSynth.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/GameConfig.h"

// Loads the sound recipes through a SoundBank, then renders them one by one with ClipSynth,
// printing a line of measurements for each before writing its WAV. Only the render call is timed,
// so the peak scan and disk writes stay out of the synthesis figures. A missing output folder or
// an empty bank ends the run early, while a failed WAV write is only counted, and the exit status
// becomes 1 after the figures are printed.
int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    using Clock = std::chrono::steady_clock;
    fs::path out = argc > 1 ? fs::path(argv[1]) : fs::path("sounds-baked");
    std::error_code ec;
    // With ec passed, failure is reported there instead of thrown; an existing folder is no error.
    fs::create_directories(out, ec);
    if (ec) {
        std::fprintf(stderr, "cannot create %s: %s\n", out.string().c_str(), ec.message().c_str());
        return 1;
    }

    const engine::Resources resources(game::GameConfig());
    engine::SoundBank bank(resources);
    auto t0 = Clock::now();
    int recipes = bank.LoadFolder();
    auto t1 = Clock::now();
    if (recipes == 0) {
        std::fprintf(stderr, "no sound descriptions found\n");
        return 1;
    }

    double synthMs = 0, longestMs = 0, musicMs = 0, effectsMs = 0;
    std::string longestName;
    double audioSeconds = 0;
    std::size_t bytes = 0;
    int failures = 0;
    for (const std::string& name : bank.Names()) {
        const engine::ClipRecipe* recipe = bank.Recipe(name);
        auto a = Clock::now();
        auto clip = engine::ClipSynth::Render(*recipe);
        double ms = std::chrono::duration<double, std::milli>(Clock::now() - a).count();
        synthMs += ms;
        (recipe->group == "music" ? musicMs : effectsMs) += ms;
        if (ms > longestMs) {
            longestMs = ms;
            longestName = name;
        }
        int peak = 0;
        // Widening to int first lets -32768 become 32768, which int16_t cannot hold.
        for (int16_t s : clip->Samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
        audioSeconds += clip->Duration();
        bytes += clip->Samples().size() * sizeof(int16_t);
        // A peak of 16384 prints as -6.0 dBFS; a silent clip gets -120, since log10(0) is minus
        // infinity.
        std::printf("%-24s %-7s %6.2f s  peak %5.1f dBFS  %6.2f ms%s\n", name.c_str(), recipe->group.c_str(),
                    clip->Duration(), peak > 0 ? 20.0 * std::log10(peak / 32768.0) : -120.0, ms,
                    recipe->loop ? "  loops" : "");
        if (!clip->WriteWav((out / (name + ".wav")).string())) {
            std::fprintf(stderr, "cannot write %s.wav\n", name.c_str());
            ++failures;
        }
    }
    // Counts loaded recipes, including those whose WAV could not be written.
    std::printf("clips: %d\n", recipes);
    std::printf("descriptions_read_ms: %.2f\n", std::chrono::duration<double, std::milli>(t1 - t0).count());
    std::printf("synth_effects_ms: %.2f\n", effectsMs);
    std::printf("synth_music_ms: %.2f\n", musicMs);
    std::printf("synth_total_ms: %.2f\n", synthMs);
    std::printf("synth_longest_ms: %.2f (%s)\n", longestMs, longestName.c_str());
    std::printf("audio_seconds: %.1f\n", audioSeconds);
    std::printf("samples_mib: %.2f\n", bytes / 1048576.0);
    return failures == 0 ? 0 : 1;
}
