#pragma once
// The executable's command line: what a run is asked to do, read with
// getopt_long (long options as "--opt value" or "--opt=value", "--" ending
// the options) and checked value by value, so that a wrong value stops the
// run with one line that names it instead of being taken silently.
#include <cstdint>
#include <string>

namespace app {

class CommandLine {
public:
    enum class Action { Run, Help, Version, Fail };

    // The largest window side the game takes (SDL's own limit for a texture side).
    static constexpr int kMaxSide = 16384;

    // Reads argv; a window or screenshot size not given stays defaultWidth x defaultHeight.
    // Never prints: a bad command line gives Action::Fail with the problem set.
    static CommandLine Parse(int argc, char** argv, int defaultWidth, int defaultHeight);

    // "WIDTHxHEIGHT" in digits, each side 1 to kMaxSide; false leaves w and h alone.
    static bool ParseSize(const std::string& text, int& width, int& height);
    // A whole number of 0 or more that fits 64 bits, in digits only.
    static bool ParseSeed(const std::string& text, uint64_t& seed);

    // What --help prints.
    static const char* HelpText();
    // What --version prints: the version, the copyright and the licences.
    static std::string VersionText(const std::string& version);
    // The two lines a bad command line prints on standard error.
    static std::string UsageError(const std::string& problem);

    Action action = Action::Run;
    std::string problem;

    bool headless = false;
    bool fullscreen = false;
    bool sizeGiven = false;
    int width = 0;
    int height = 0;
    bool seedGiven = false;
    uint64_t seed = 1;
    std::string renderer = "auto";
    std::string script;
    std::string out = "out";
    std::string firstScene = "boot";
    // "" (each kind of run's default), "local" or "scripted".
    std::string storeKind;
    std::string record;
    std::string finalDump;
    std::string stateFile;
    // A headless run's sound recording folder (--audio-out), or "".
    std::string audioOut;
    // The file each move of each new game is written to (--moves-out), or "".
    std::string movesOut;
    // A move list to play headless to its end (--replay), or "".
    std::string replay;
};

}  // namespace app
