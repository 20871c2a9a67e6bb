// The command line as a player or a script types it: both forms of a value,
// "--" and -h, and every wrong value refused with the option it concerns
// rather than taken silently.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace app {
namespace {

// Builds command lines from word lists, runs them through CommandLine::Parse and checks what comes
// back. The helper puts the program name in front and passes 1920 by 1080 as the default size, so
// a test writes just the words a user would type. Accepted lines are checked field by field once
// the action is known to be Run. Refused lines sit in one table, where each row pairs its words
// with a part of the message it must produce. The last tests check the usage, version and help
// texts, which need no parsed line.
CommandLine Parse(std::vector<std::string> words) {
    words.insert(words.begin(), "epochs");
    std::vector<char*> argv;
    // The pointers lead into this function's own copy of the words. They are gathered after the
    // insert, because inserting moves the strings and would leave earlier pointers dangling.
    for (auto& w : words) argv.push_back(w.data());
    // As in main, argv[argc] is null. The count passed below comes from words, so it leaves this
    // entry out.
    argv.push_back(nullptr);
    return CommandLine::Parse(static_cast<int>(words.size()), argv.data(), 1920, 1080);
}

TEST(CommandLineTest, ValuesAfterASpaceOrAnEqualsSign) {
    // Both lists state the same four settings, so one set of expectations serves for both. The
    // trace prints the first word, "--size" or "--size=1280x720", which tells the two forms apart
    // in a failure.
    for (const auto& words : std::vector<std::vector<std::string>>{
             {"--size", "1280x720", "--seed", "42", "--renderer", "software", "--scene", "Menu"},
             {"--size=1280x720", "--seed=42", "--renderer=software", "--scene=Menu"}}) {
        SCOPED_TRACE(words[0]);
        CommandLine line = Parse(words);
        ASSERT_EQ(line.action, CommandLine::Action::Run) << line.problem;
        EXPECT_TRUE(line.sizeGiven);
        EXPECT_EQ(line.width, 1280);
        EXPECT_EQ(line.height, 720);
        EXPECT_TRUE(line.seedGiven);
        EXPECT_EQ(line.seed, 42u);
        EXPECT_EQ(line.renderer, "software");
        EXPECT_EQ(line.firstScene, "Menu");
    }
}

TEST(CommandLineTest, NothingGivenKeepsTheDefaults) {
    // A lone "--" ends the options with nothing after it, so the line is accepted. With a word
    // behind it the line is refused, as in the row WordAfterTheEndOfOptions.
    CommandLine line = Parse({"--"});
    ASSERT_EQ(line.action, CommandLine::Action::Run) << line.problem;
    EXPECT_FALSE(line.sizeGiven);
    EXPECT_FALSE(line.seedGiven);
    // These are the numbers the helper handed in, not constants of the parser. sizeGiven is what
    // tells a default from the same size typed out.
    EXPECT_EQ(line.width, 1920);
    EXPECT_EQ(line.height, 1080);
    EXPECT_EQ(line.renderer, "auto");
    EXPECT_EQ(line.firstScene, "boot");
    EXPECT_EQ(line.storeKind, "");
}

TEST(CommandLineTest, AHeadlessRunWithItsFiles) {
    // The options lean on one another: --headless is refused without --script, and --audio-out
    // without --headless. Dropping either word here would turn this line into one of the refusals
    // below.
    CommandLine line = Parse({"--headless", "--script", "s.json", "--out=shots", "--store", "local",
                              "--dump-on-quit", "end.json", "--state-file=state.json", "--audio-out=sound"});
    ASSERT_EQ(line.action, CommandLine::Action::Run) << line.problem;
    EXPECT_TRUE(line.headless);
    EXPECT_EQ(line.script, "s.json");
    EXPECT_EQ(line.out, "shots");
    EXPECT_EQ(line.storeKind, "local");
    EXPECT_EQ(line.finalDump, "end.json");
    EXPECT_EQ(line.stateFile, "state.json");
    EXPECT_EQ(line.audioOut, "sound");
}

TEST(CommandLineTest, AReplayWithItsFiles) {
    // A replay runs without --headless or --script. The list written has another name than the
    // list read, since using one name for both is refused.
    CommandLine line = Parse({"--replay", "game.moves", "--dump-on-quit=end.json", "--moves-out", "again.moves",
                              "--size", "640x360"});
    ASSERT_EQ(line.action, CommandLine::Action::Run) << line.problem;
    EXPECT_EQ(line.replay, "game.moves");
    EXPECT_EQ(line.finalDump, "end.json");
    EXPECT_EQ(line.movesOut, "again.moves");
    EXPECT_TRUE(line.sizeGiven);
    // A window records its moves too.
    EXPECT_EQ(Parse({"--moves-out", "mine.moves"}).movesOut, "mine.moves");
}

TEST(CommandLineTest, HelpAndVersionWinWhereverTheyStand) {
    EXPECT_EQ(Parse({"-h"}).action, CommandLine::Action::Help);
    // The option before --help is complete and valid, so this shows that help wins from the end of
    // a line too.
    EXPECT_EQ(Parse({"--seed", "3", "--help"}).action, CommandLine::Action::Help);
    EXPECT_EQ(Parse({"--version"}).action, CommandLine::Action::Version);
    // Parsing twice in one process starts afresh each time.
    EXPECT_EQ(Parse({"--fullscreen"}).action, CommandLine::Action::Run);
    EXPECT_TRUE(Parse({"--fullscreen"}).fullscreen);
}

// One refused line. The name becomes part of the test's name, so it must be unique and hold no
// spaces or punctuation.
struct BadCase {
    const char* name;
    std::vector<std::string> words;
    const char* problem;  // a part of the message
};

class CommandLineRefusalTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(CommandLineRefusalTest, NamesTheFault) {
    CommandLine line = Parse(GetParam().words);
    EXPECT_EQ(line.action, CommandLine::Action::Fail);
    // The message need only contain the text, so a row may give a whole sentence or just its tail,
    // such as "not '+5'".
    EXPECT_NE(line.problem.find(GetParam().problem), std::string::npos) << line.problem;
}

// Several rows sit right at a limit: 18446744073709551616 is 2^64, one more than an unsigned
// 64-bit number can hold, and a width of 16385 is already too large. "--seed=" gives an empty
// value, which is refused like a wrong one.
INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLineRefusalTest,
    ::testing::Values(
        BadCase{"UnknownRenderer", {"--renderer", "bogus"}, "--renderer needs auto, accelerated or software, not 'bogus'"},
        BadCase{"NegativeSeed", {"--seed", "-1"}, "--seed needs a whole number of 0 or more, not '-1'"},
        BadCase{"SeedWithSign", {"--seed=+5"}, "not '+5'"},
        BadCase{"SeedWithSpace", {"--seed", " 5"}, "not ' 5'"},
        BadCase{"SeedTooBig", {"--seed", "18446744073709551616"}, "--seed needs"},
        BadCase{"EmptySeed", {"--seed="}, "--seed needs"},
        BadCase{"SizeWithTail", {"--size", "1280x720junk"}, "--size needs WIDTHxHEIGHT"},
        BadCase{"SizeZero", {"--size=0x720"}, "--size needs"},
        BadCase{"SizeTooBig", {"--size=16385x720"}, "--size needs"},
        BadCase{"SizeNegative", {"--size=-5x720"}, "--size needs"},
        BadCase{"SizeOneSide", {"--size=1280"}, "--size needs"},
        BadCase{"MissingValueAtTheEnd", {"--size"}, "--size needs WIDTHxHEIGHT"},
        BadCase{"UnknownStore", {"--store", "online"}, "--store needs local or scripted"},
        BadCase{"EmptyScene", {"--scene="}, "--scene needs a scene name"},
        BadCase{"UnknownLongOption", {"--colour"}, "unknown option --colour"},
        BadCase{"UnknownShortOption", {"-x"}, "unknown option -x"},
        BadCase{"ValueForAFlag", {"--fullscreen=yes"}, "--fullscreen takes no value"},
        BadCase{"StrayWord", {"--seed", "4", "menu"}, "unexpected argument 'menu'"},
        BadCase{"WordAfterTheEndOfOptions", {"--", "--seed"}, "unexpected argument '--seed'"},
        BadCase{"HeadlessWithoutScript", {"--headless"}, "--headless needs --script FILE"},
        BadCase{"HeadlessRecording", {"--headless", "--script", "s.json", "--record", "r.json"},
                "--record records a window"},
        BadCase{"WindowSoundRecording", {"--audio-out", "sound"}, "--audio-out records a headless run"},
        BadCase{"ReplayWithoutFile", {"--replay="}, "--replay needs a file"},
        BadCase{"ReplayWithScript", {"--replay", "g.moves", "--headless", "--script", "s.json"},
                "--replay plays a move list; it takes no --script"},
        BadCase{"ReplayWithSeed", {"--replay", "g.moves", "--seed", "4"}, "deals the seed its move list names"},
        BadCase{"ReplayRecordingAWindow", {"--replay", "g.moves", "--record", "r.json"}, "--replay plays without one"},
        BadCase{"ReplayOverItsOwnList", {"--replay", "g.moves", "--moves-out", "g.moves"}, "would write over"},
        BadCase{"MovesOutWithoutFile", {"--moves-out"}, "--moves-out needs a file"},
        BadCase{"SoundRecordingWithoutFolder", {"--headless", "--script", "s.json", "--audio-out"},
                "--audio-out needs a folder"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLineTest, ABadLineSaysWhereHelpIsInOneMoreLine) {
    // The whole text is compared, so the program name in front, both line ends and the quotes are
    // fixed.
    EXPECT_EQ(CommandLine::UsageError("unknown option --colour"),
              "epochs: unknown option --colour\nTry 'epochs --help' for more information.\n");
}

TEST(CommandLineTest, TheVersionNamesItsCopyrightAndLicences) {
    std::string text = CommandLine::VersionText("1.2.3");
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the text begins with this line.
    EXPECT_EQ(text.rfind("epochs 1.2.3\n", 0), 0u);
    EXPECT_NE(text.find("Copyright (C)"), std::string::npos);
    EXPECT_NE(text.find("GPL version 3 or later"), std::string::npos);
    EXPECT_NE(text.find("CC BY-SA 4.0"), std::string::npos);
}

TEST(CommandLineTest, TheHelpListsTheShortFormAndNoUninstalledFile) {
    std::string help = CommandLine::HelpText();
    EXPECT_NE(help.find("--help, -h"), std::string::npos);
    EXPECT_EQ(help.find("README"), std::string::npos);
}

}  // namespace
}  // namespace app
