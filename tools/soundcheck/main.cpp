// The sound check: measures WAV recordings (a headless run's --audio-out) and
// prints one table row per file; with limits given, fails (exit 1) when a
// file passes one of them.
//   soundcheck [--true-peak DBTP] [--full-scale N] [--above-18k DB]
//              [--silence SECONDS] [--loudness LUFS --tolerance LU] FILE...
// Each limit applies to the files named after it, until changed ("-" lifts it).
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "SoundFigures.h"

namespace {

// An empty optional means that limit isn't checked, which is also the state before any option is
// read. The tolerance always holds a number, but it only matters while a loudness limit is set.
struct Limits {
    std::optional<double> truePeak, aboveHigh, silence, loudness;
    std::optional<long long> fullScale;
    double tolerance = 2;
};

// Turns an option's value into a limit, with "-" giving an empty optional. Text left over after
// the number, as in "3dB", ends the whole program with exit code 2, so callers never see a parse
// error.
std::optional<double> Number(const char* text) {
    if (std::string(text) == "-") return std::nullopt;
    char* end = nullptr;
    double v = std::strtod(text, &end);
    if (!end || *end) {
        std::fprintf(stderr, "soundcheck: \"%s\" is not a number\n", text);
        std::exit(2);
    }
    return v;
}

// The measures start at -200 to mean nothing was found, so values down there print as "-inf". Both
// branches give at least six characters, which keeps the columns aligned.
std::string Figure(double db) { return db <= -199 ? std::string("  -inf") : [&] {
        char b[32];
        std::snprintf(b, sizeof b, "%6.1f", db);
        return std::string(b);
    }(); }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: soundcheck [limits] FILE.wav...\n");
        return 2;
    }
    Limits limits;
    int failures = 0, files = 0;
    std::printf("%-34s %7s %7s %8s %7s %7s %8s %8s %7s %7s\n", "file", "seconds", "dBTP", "LUFS", "at FS", "DC dB",
                ">18k dB", "worst", "silence", "gaps>2s");
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Captures i by reference and steps it past the value, so the loop doesn't take the value
        // for a file. In "--silence 2 a.wav", i goes from 1 to 2 here and the loop then moves on
        // to a.wav at 3.
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "soundcheck: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--true-peak") { limits.truePeak = Number(value()); continue; }
        if (a == "--above-18k") { limits.aboveHigh = Number(value()); continue; }
        if (a == "--silence") { limits.silence = Number(value()); continue; }
        if (a == "--loudness") { limits.loudness = Number(value()); continue; }
        // Lifting the tolerance with "-" puts back the default of 2, since the loudness check
        // needs a number.
        if (a == "--tolerance") { limits.tolerance = Number(value()).value_or(2); continue; }
        if (a == "--full-scale") {
            auto v = Number(value());
            // The cast drops any fraction, so 3.7 allows 3 samples.
            limits.fullScale = v ? std::optional<long long>(static_cast<long long>(*v)) : std::nullopt;
            continue;
        }
        soundcheck::Recording recording;
        std::string error;
        // An argument that matched no option is read as a file. An unreadable one counts as a
        // failure but not in the files total, and the remaining arguments are still handled.
        if (!soundcheck::ReadWav(a, recording, &error)) {
            std::fprintf(stderr, "soundcheck: %s\n", error.c_str());
            ++failures;
            continue;
        }
        ++files;
        const soundcheck::SoundFigures f = soundcheck::Measure(recording);
        // Keeps the end of a long path, where the file name is: "..." and the last 31 characters
        // fill the 34-wide column exactly.
        std::string label = a.size() > 34 ? "..." + a.substr(a.size() - 31) : a;
        std::printf("%-34s %7.1f %7s %8s %7lld %7s %8s %8s %7.2f %7d\n", label.c_str(), f.seconds,
                    Figure(f.truePeakDb).c_str(), Figure(f.loudnessLufs).c_str(), f.fullScaleSamples,
                    Figure(f.dcOffsetDb).c_str(), Figure(f.above18kDb).c_str(), Figure(f.above18kWorstDb).c_str(),
                    f.longestSilence, f.silencesOver2s);
        // Runs once per limit passed, so one file can add several failures.
        auto fail = [&](const std::string& what) {
            std::printf("  FAIL %s: %s\n", a.c_str(), what.c_str());
            ++failures;
        };
        char b[160];
        // The comparison is strict, so a file exactly at its limit passes.
        if (limits.truePeak && f.truePeakDb > *limits.truePeak) {
            std::snprintf(b, sizeof b, "true peak %.2f dBTP above %.1f", f.truePeakDb, *limits.truePeak);
            fail(b);
        }
        if (limits.fullScale && f.fullScaleSamples > *limits.fullScale) {
            std::snprintf(b, sizeof b, "%lld samples at full scale (at most %lld)", f.fullScaleSamples, *limits.fullScale);
            fail(b);
        }
        // Tests the level over the whole recording; the loudest window is only printed in the
        // table.
        if (limits.aboveHigh && f.above18kDb > *limits.aboveHigh) {
            std::snprintf(b, sizeof b, "%.1f dB above 18 kHz (at most %.1f)", f.above18kDb, *limits.aboveHigh);
            fail(b);
        }
        if (limits.silence && f.longestSilence > *limits.silence) {
            std::snprintf(b, sizeof b, "a silence of %.2f s (at most %.1f)", f.longestSilence, *limits.silence);
            fail(b);
        }
        // Fails in both directions: with -16 and a tolerance of 2, -18.5 is off by 2.5 and fails,
        // while -17 passes.
        if (limits.loudness && std::fabs(f.loudnessLufs - *limits.loudness) > limits.tolerance) {
            std::snprintf(b, sizeof b, "loudness %.1f LUFS, not %.1f +- %.1f", f.loudnessLufs, *limits.loudness,
                          limits.tolerance);
            fail(b);
        }
    }
    std::printf("files: %d\n", files);
    std::printf("failures: %d\n", failures);
    return failures ? 1 : 0;
}
