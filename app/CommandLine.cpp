/*
 * Turns argv into one CommandLine value that main then acts on. Parse lets getopt_long match each
 * word against kOptions, and its switch checks the value and stores it by the Option id that comes
 * back. Once all words are read, Parse checks the combinations of options, which no single option
 * can show. The first problem ends the parse through Failed, and main prints it with UsageError.
 * Parsing goes through getopt's global variables and ParseSeed uses errno, so calls to Parse must
 * not overlap.
 */
#include "app/CommandLine.h"

#include <getopt.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace app {
namespace {

// Written by hand, apart from the option table: a new option needs its text here as well as an
// Option id, a kOptions row, a case in Parse and, if its value is not a file, a case in Needs.
const char* kHelpText =
    "Epochs - a civilisation puzzle game.\n"
    "\n"
    "  epochs [--size WxH] [--fullscreen] [--renderer auto|accelerated|software] [--seed N]\n"
    "         [--store local|scripted] [--record FILE] [--dump-on-quit FILE] [--scene NAME]\n"
    "         [--state-file FILE] [--moves-out FILE]\n"
    "      Opens the game in a window at the size and mode chosen last time (the first\n"
    "      time the display's size, at most 1920 x 1080); --size and --fullscreen\n"
    "      choose another for this run only. Each start deals a new game from a seed\n"
    "      drawn from the system; --seed N deals the game of seed N. --record writes\n"
    "      the session's input, frame by frame, as a script that --headless --script\n"
    "      replays. --scene starts straight in that scene (Menu, SampleScene,\n"
    "      BoardShowcase) instead of the splash.\n"
    "\n"
    "  epochs --replay FILE [--size WxH] [--dump-on-quit FILE] [--moves-out FILE]\n"
    "      Plays the move list FILE (a game's seed, difficulty and mode, then one\n"
    "      line per move) without a window, each move by the pointer as a player\n"
    "      makes it, to its end, and prints the battle scene's final state dump.\n"
    "      A bad line stops the replay with its line number (exit code 2).\n"
    "\n"
    "  epochs --headless --seed N --script FILE --out DIR [--size WxH] [--scene NAME]\n"
    "         [--store scripted|local] [--dump-on-quit FILE] [--audio-out DIR]\n"
    "      Runs without a window and without sound on a fixed clock: plays the JSON\n"
    "      script FILE (its steps are listed in the manual page, epochs(6)) and writes\n"
    "      its screenshots and state dumps into DIR. The same seed and script always\n"
    "      give the same files. A recording's own seed and size are used unless --seed\n"
    "      or --size is given. --audio-out DIR also mixes the sound on the same clock\n"
    "      and writes it into DIR: mix.wav (what a player hears), music.wav and\n"
    "      effects.wav (each group alone).\n"
    "\n"
    "  --dump-on-quit FILE: writes the state dump of the last frame to FILE at the end.\n"
    "  --moves-out FILE: writes each move of each new game as it is made, one line\n"
    "      each, after the game's seed, difficulty and mode (a later game of the run\n"
    "      goes to FILE-2, FILE-3...): a move list that --replay plays.\n"
    "  --state-file FILE: keeps the state dump in FILE while the game runs, written\n"
    "      anew (by a rename) after every frame that changed it, with the count of\n"
    "      key presses and pointer events taken; for tools that play a window.\n"
    "\n"
    "  --store: the offline local store with its play-time limit (the default of a\n"
    "      window), or the scripted store that signs in at once and that scripts\n"
    "      can steer (the default of a headless run).\n"
    "\n"
    "  Every option takes its value as --option VALUE or --option=VALUE; -- ends the\n"
    "  options.\n"
    "\n"
    "  epochs --version\n"
    "      Shows the version, the copyright and the licences.\n"
    "\n"
    "  epochs --help, -h\n"
    "      Shows this text.\n";

// The ids start at 256, above every character code, so they cannot be mistaken for 'h', ':' or
// '?', which getopt_long also returns. kSize must stay the lowest, because Parse tells long
// options from short ones by optopt >= kSize.
enum Option {
    kSize = 256,
    kFullscreen,
    kRenderer,
    kSeed,
    kStore,
    kRecord,
    kDumpOnQuit,
    kScene,
    kStateFile,
    kHeadless,
    kScript,
    kOut,
    kVersion,
    kHelp,
    kAudioOut,
    kMovesOut,
    kReplay,
};

// With a null flag field, getopt_long returns the last field of the row, the Option id. The row of
// nulls ends the table for getopt_long and also for the loop in NameOf.
const option kOptions[] = {
    {"size", required_argument, nullptr, kSize},
    {"fullscreen", no_argument, nullptr, kFullscreen},
    {"renderer", required_argument, nullptr, kRenderer},
    {"seed", required_argument, nullptr, kSeed},
    {"store", required_argument, nullptr, kStore},
    {"record", required_argument, nullptr, kRecord},
    {"dump-on-quit", required_argument, nullptr, kDumpOnQuit},
    {"scene", required_argument, nullptr, kScene},
    {"state-file", required_argument, nullptr, kStateFile},
    {"headless", no_argument, nullptr, kHeadless},
    {"script", required_argument, nullptr, kScript},
    {"out", required_argument, nullptr, kOut},
    {"version", no_argument, nullptr, kVersion},
    {"help", no_argument, nullptr, kHelp},
    {"audio-out", required_argument, nullptr, kAudioOut},
    {"moves-out", required_argument, nullptr, kMovesOut},
    {"replay", required_argument, nullptr, kReplay},
    {nullptr, 0, nullptr, 0},
};

// What a value-taking option needs, for the message when it has none.
const char* Needs(int id) {
    // The default serves the options whose value is a file: script, record, dump-on-quit,
    // state-file, moves-out and replay. A new option with another kind of value needs its own
    // case, or its message asks for a file.
    switch (id) {
        case kSize: return "WIDTHxHEIGHT, such as 1280x720";
        case kRenderer: return "auto, accelerated or software";
        case kSeed: return "a whole number of 0 or more";
        case kStore: return "local or scripted";
        case kScene: return "a scene name";
        case kOut:
        case kAudioOut: return "a folder";
        default: return "a file";
    }
}

// Looks the name up in kOptions, so messages spell an option as the table does, even if the player
// typed a shortened form that getopt_long accepts.
const char* NameOf(int id) {
    for (const option* o = kOptions; o->name; ++o)
        if (o->val == id) return o->name;
    return "?";
}

// Stricter than the library conversions that follow it, which accept leading spaces and a sign:
// strtoull would turn "-1" into 18446744073709551615.
bool AllDigits(const std::string& text) {
    // Without this an empty text would pass the loop, and std::stoi would throw on it, as for the
    // width in "x720".
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// Builds a fresh CommandLine, so the options read before the problem are dropped and only action
// and problem carry meaning.
CommandLine Failed(std::string problem) {
    CommandLine line;
    line.action = CommandLine::Action::Fail;
    line.problem = std::move(problem);
    return line;
}

}  // namespace

bool CommandLine::ParseSize(const std::string& text, int& width, int& height) {
    // Splits at the first 'x'. A second one stays in the height, so "1280x720x2" gives "720x2" and
    // fails the digit check.
    std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    std::string w = text.substr(0, x), h = text.substr(x + 1);
    // At most five digits: every side above kMaxSide is refused anyway.
    if (!AllDigits(w) || !AllDigits(h) || w.size() > 5 || h.size() > 5) return false;
    // Five digits are at most 99999, which fits an int, so std::stoi cannot throw here.
    int wide = std::stoi(w), high = std::stoi(h);
    if (wide < 1 || high < 1 || wide > kMaxSide || high > kMaxSide) return false;
    // Written only after both sides have passed, so a refused size never changes just one of them.
    width = wide;
    height = high;
    return true;
}

bool CommandLine::ParseSeed(const std::string& text, uint64_t& seed) {
    if (!AllDigits(text)) return false;
    // strtoull sets errno on overflow but does not clear it on success, so an old ERANGE would
    // refuse a good seed. The returned value cannot decide it: 18446744073709551615 is a valid
    // seed and also the result for anything larger.
    errno = 0;
    unsigned long long value = std::strtoull(text.c_str(), nullptr, 10);
    if (errno == ERANGE) return false;
    seed = value;
    return true;
}

CommandLine CommandLine::Parse(int argc, char** argv, int defaultWidth, int defaultHeight) {
    CommandLine line;
    line.width = defaultWidth;
    line.height = defaultHeight;
    // getopt_long keeps its place in globals: start afresh, print nothing
    // ("+:": stop at the first word that is not an option, report a missing
    // value as ':'), and work on a copy so argv keeps its order.
    std::vector<char*> args(argv, argv + argc);
    // Ends the copy with a null pointer, as argv itself ends. Only the pointers are copied; the
    // strings are still those of argv.
    args.push_back(nullptr);
    // Zero, not one, makes glibc set up its scan again, including its place inside a word of short
    // options.
    optind = 0;
    opterr = 0;
    for (;;) {
        int index = -1;
        int c = getopt_long(argc, args.data(), "+:h", kOptions, &index);
        if (c == -1) break;
        // optarg is null for an option without a value, and a std::string must not be built from
        // null.
        const std::string value = optarg ? optarg : "";
        switch (c) {
            case 'h':
            // Returns at once, so words after it are not checked: "--help --seed x" shows the
            // help, while "--seed x --help" fails on the seed.
            case kHelp: line.action = Action::Help; return line;
            case kVersion: line.action = Action::Version; return line;
            case kHeadless: line.headless = true; break;
            case kFullscreen: line.fullscreen = true; break;
            case kSize:
                if (!ParseSize(value, line.width, line.height))
                    return Failed("--size needs WIDTHxHEIGHT with sides of 1 to " + std::to_string(kMaxSide) +
                                  ", such as 1280x720, not '" + value + "'");
                // Lets main tell a chosen size from the default one: a headless run takes the size
                // stored in its script only when this is false.
                line.sizeGiven = true;
                break;
            case kSeed:
                if (!ParseSeed(value, line.seed))
                    return Failed("--seed needs a whole number of 0 or more, not '" + value + "'");
                // The seed's value alone cannot show this, since 1 is both the default and a seed
                // a player may ask for.
                line.seedGiven = true;
                break;
            case kRenderer:
                if (value != "auto" && value != "accelerated" && value != "software")
                    return Failed("--renderer needs auto, accelerated or software, not '" + value + "'");
                line.renderer = value;
                break;
            case kStore:
                if (value != "local" && value != "scripted")
                    return Failed("--store needs local or scripted, not '" + value + "'");
                // Left empty when the option is absent. main then picks the scripted store for a
                // headless run and the local one for a window.
                line.storeKind = value;
                break;
            case kScene:
                if (value.empty()) return Failed("--scene needs a scene name");
                line.firstScene = value;
                break;
            case kScript: line.script = value; break;
            case kOut: line.out = value; break;
            // For this option and the four below, an empty value such as "--record=" counts as not
            // given, because later code tests these strings with empty().
            case kRecord: line.record = value; break;
            case kDumpOnQuit: line.finalDump = value; break;
            case kStateFile: line.stateFile = value; break;
            case kAudioOut: line.audioOut = value; break;
            case kMovesOut: line.movesOut = value; break;
            case kReplay:
                // An empty name would read as no replay at all, and the run would go on as an
                // ordinary one.
                if (value.empty()) return Failed("--replay needs a file");
                line.replay = value;
                break;
            case ':':
                // Reached only when the option is the last word. Otherwise the next word becomes
                // the value, even one with dashes: in "--script --out x" the script is "--out" and
                // x is then reported as unexpected.
                return Failed(std::string("--") + NameOf(optopt) + " needs " + Needs(optopt));
            // getopt_long returns '?' here. For "--fullscreen=yes" optopt is kFullscreen; for "-x"
            // it is 'x'; for an unknown long option it is 0, and optind has already moved past the
            // word, hence args[optind - 1].
            default:
                // A known long option given a value it does not take ("--fullscreen=yes").
                if (optopt >= kSize) return Failed(std::string("--") + NameOf(optopt) + " takes no value");
                // An unknown option: optopt names a short one; a long one is the word itself.
                return Failed("unknown option " +
                              (optopt ? std::string("-") + static_cast<char>(optopt) : std::string(args[optind - 1])));
        }
    }
    // Parsing stopped at a word that is no option, or after "--". In "epochs game --help" the scan
    // ends at "game", so the help is never reached.
    if (optind < argc) return Failed(std::string("unexpected argument '") + args[optind] + "'");
    if (!line.replay.empty()) {
        // A replay is a headless run of its own: its game comes from the list, not a script or a window.
        if (!line.script.empty()) return Failed("--replay plays a move list; it takes no --script");
        if (!line.record.empty()) return Failed("--record records a window; --replay plays without one");
        if (line.seedGiven) return Failed("--replay deals the seed its move list names; it takes no --seed");
        if (!line.audioOut.empty()) return Failed("--replay mixes no sound; it takes no --audio-out");
        if (line.movesOut == line.replay)
            return Failed("--moves-out would write over the move list --replay plays");
        // Leaves before the headless checks below, so --replay together with --headless does not
        // ask for a script.
        return line;
    }
    if (line.headless && !line.record.empty())
        return Failed("--record records a window; a headless run is its own script");
    if (line.headless && line.script.empty()) return Failed("--headless needs --script FILE");
    if (!line.headless && !line.audioOut.empty())
        return Failed("--audio-out records a headless run; a window plays to the sound device");
    return line;
}

// The text is a string literal, so the pointer stays valid for the whole run and the caller must
// not free it.
const char* CommandLine::HelpText() { return kHelpText; }

std::string CommandLine::VersionText(const std::string& version) {
    return "epochs " + version +
           "\n"
           "Copyright (C) 2026 The Epochs developers\n"
           "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>;\n"
           "the pictures, sound descriptions and tables: CC BY-SA 4.0\n"
           "<https://creativecommons.org/licenses/by-sa/4.0/>.\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}

// Expects the problem without the program name or a line end, as both are added here. main also
// uses it for bad settings in a script and then exits with code 2.
std::string CommandLine::UsageError(const std::string& problem) {
    return "epochs: " + problem + "\nTry 'epochs --help' for more information.\n";
}

}  // namespace app
