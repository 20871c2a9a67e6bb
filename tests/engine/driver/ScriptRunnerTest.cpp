/*
 * Runs JSON scripts through a ScriptRunner on a headless engine and checks what they leave behind:
 * screenshots, state dumps, input counters and error messages. Most tests register the same small
 * scene, whose tiles come from the seed and whose label changes on a click, then load it with the
 * script's first step. The screenshot tests also play the same input on a second engine that draws
 * every frame and compare the two pictures. The last test compares the runner's step names with
 * the table in the README.
 */
#include "engine/driver/ScriptRunner.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Utf8.h"
#include "support/HeadlessFixture.h"
#include "support/TempFolder.h"

namespace {

using engine::Node;

// Opened as binary so that PNG bytes arrive unchanged. A file that cannot be opened gives an empty
// string, so two missing files would compare equal; callers need separate proof that at least one
// was written.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A scene whose picture depends on the seed and on a click.
void Build(Node& root, engine::Engine& e) {
    Node* canvas = root.Add<Node>("Canvas");
    for (int i = 0; i < 12; ++i) {
        Node* tile = canvas->Add<Node>("Tile" + std::to_string(i));
        // Centers run from -600 to 610 in steps of 110, leaving 20 between tiles 90 wide. The
        // height and the color are drawn from the engine's random source in separate statements,
        // so the order of draws is fixed and the same seed gives the same picture.
        tile->SetCentered({-600.0f + 110 * i, static_cast<float>(e.random().Range(-300, 300))}, {90, 90});
        tile->AddImage("", engine::Color(e.random().Value(), 0.5f, 0.5f));
    }
    Node* button = canvas->Add<Node>("Button");
    // Clear of the tiles: their centers stay within 300 of the middle, so their edges reach 345 at
    // most, while the button spans 410 to 490 on its side. A click on it therefore never lands on
    // a tile.
    button->SetCentered({0, -450}, {300, 80});
    button->AddImage();
    Node* label = button->Add<Node>("Label");
    label->SetStretch();
    label->AddText("按下 Press", 32);
    // The new text changes both the picture and the dump, so one click is visible in either
    // output. Both lambdas hold the bare label pointer and must not be called once the scene's
    // nodes are gone.
    button->AddButton([label] { label->text->text = "已按 Pressed"; });
    e.SetStateDumper([label] { return nlohmann::json{{"label", label->text->text}}; });
}

// Builds a new engine and runner on every call, so nothing but the seed and the script can
// influence the result. Returns the bytes of the screenshot and of the dump, in that order. A
// failed run is reported with EXPECT because ASSERT cannot be used in a function that returns a
// value.
std::pair<std::string, std::string> RunOnce(const std::string& dir, uint64_t seed) {
    testing_support::HeadlessFixture fx(1920, 1080, seed);
    fx.engine.RegisterScene("T", Build);
    engine::ScriptRunner runner(fx.engine, fx.platform, dir);
    auto script = nlohmann::json::parse(R"({"steps": [
        {"do": "load", "scene": "T"},
        {"do": "pointerDown", "target": "Canvas/Button"},
        {"do": "pointerUp", "target": "Canvas/Button"},
        {"do": "fixedSteps", "count": 10},
        {"do": "screenshot", "file": "shot.png"},
        {"do": "dump", "file": "dump.json"}]})");
    std::string error;
    EXPECT_TRUE(runner.Run(script, error)) << error;
    return {ReadAll(dir + "/shot.png"), ReadAll(dir + "/dump.json")};
}

TEST(ScriptRunnerTest, SameSeedAndScriptGiveTheSameScreenshotAndDump) {
    testing_support::TempFolder folder("epochs-script");
    const std::filesystem::path& base = folder.Path();
    auto first = RunOnce((base / "a").string(), 7);
    auto second = RunOnce((base / "b").string(), 7);
    auto other = RunOnce((base / "c").string(), 8);
    // Without this, two runs that wrote no screenshot would count as equal.
    ASSERT_FALSE(first.first.empty());
    EXPECT_EQ(first.first, second.first);
    EXPECT_EQ(first.second, second.second);
    EXPECT_NE(first.first, other.first) << "another seed places the tiles elsewhere";
    auto dump = nlohmann::json::parse(first.second);
    EXPECT_EQ(dump["state"]["label"], "已按 Pressed");
    EXPECT_EQ(dump["scene"], "T");
    // The dump lists what the screen shows: the button and its label, the tiles that catch the pointer.
    std::set<std::string> listed;
    // Collected into a set so that the check below depends neither on the order of the boxes nor
    // on what else the layout lists.
    for (const auto& box : dump["layout"]["boxes"]) listed.insert(box["path"].get<std::string>());
    EXPECT_TRUE(listed.count("Canvas/Button") && listed.count("Canvas/Button/Label") && listed.count("Canvas/Tile0"));
    EXPECT_EQ(dump["layout"]["canvas"], nlohmann::json::array({1920, 1080}));
}

TEST(ScriptRunnerTest, BadStepsAreReportedWithTheirNumber) {
    testing_support::HeadlessFixture fx;
    fx.engine.RegisterScene("T", Build);
    engine::ScriptRunner runner(fx.engine, fx.platform, "/tmp/epochs-unused");
    // Scripts are bare arrays here, while RunOnce wraps its steps in an object under "steps"; the
    // runner takes both, and the row with "nosteps" is an object lacking that key. Steps and
    // events are counted from 1: the mouseMove without a position is "event 2" because a valid
    // quit comes before it. All rows share one runner and engine, so a scene loaded by one row is
    // still there for the next.
    struct Case {
        const char* script;
        const char* expected;
    } cases[] = {
        {R"([{"do": "load", "scene": "Nowhere"}])", "step 1"},
        {R"([{"do": "load", "scene": "T"}, {"do": "fly"}])", "unknown step"},
        {R"([{"do": "load", "scene": "T"}, {"do": "pointerDown", "target": "Canvas/Nope"}])", "no object"},
        {R"([{"do": "screenshot", "file": "../escape.png"}])", "plain file name"},
        {R"([{"do": "key", "key": "NotAKey"}])", "unknown key"},
        {R"([{"do": "pointerDown", "at": [1, 1], "button": "fourth"}])", "\"button\""},
        {R"([{"do": "pointerDown", "at": [1, 1], "pointer": 0, "button": "right"}])", "mouse only"},
        {R"({"nosteps": 1})", "\"steps\""},
        {R"([{"do": "load", "scene": "T", "frames": 2}])", "\"frames\" must be 0"},
        {R"([{"do": "frame"}])", "needs \"us\""},
        {R"([{"do": "frame", "us": -5}])", "needs \"us\""},
        {R"([{"do": "frame", "us": 20000, "events": {"type": "quit"}}])", "a list of input events"},
        {R"([{"do": "frame", "us": 20000, "events": [{"type": "quit"}, {"type": "mouseMove"}]}])", "event 2"},
        // The step is quoted cut short, here inside a character.
        {R"([{"do": "load", "scene": "T"}, {"do": "pointerDown", "target": "Canvas/按钮按钮按钮按钮按钮按钮按钮按钮按钮按钮按钮按钮按钮按钮按钮按钮"}])",
         "no object"},
        {R"([{"do": "button", "button": "z"}])", "needs \"button\""},
        {R"([{"do": "buttonDown"}])", "needs \"button\""},
        {R"([{"do": "axis", "axis": "lefty"}])", "needs \"value\""},
        {R"([{"do": "axis", "axis": "lefty", "value": -2}])", "needs \"value\""},
        {R"([{"do": "axis", "value": 0.5}])", "needs \"axis\""},
        {R"([{"do": "controller", "value": 1}])", "needs \"value\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        std::string error;
        EXPECT_FALSE(runner.Run(nlohmann::json::parse(c.script), error));
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        // Each Chinese character takes three bytes in UTF-8, so quoting a step up to a byte limit
        // can end in the middle of one. The message must still be valid text.
        EXPECT_TRUE(engine::IsValidUtf8(error)) << error;
    }
}

TEST(ScriptRunnerTest, APointerStepPressesTheMouseButtonItNames) {
    testing_support::HeadlessFixture fx;
    fx.engine.RegisterScene("T", Build);
    engine::ScriptRunner runner(fx.engine, fx.platform, "/tmp/epochs-unused");
    std::string error;
    // Loaded before the loop so that the frame this step plays is not seen by the listeners below.
    ASSERT_TRUE(runner.Run(nlohmann::json::parse(R"([{"do": "load", "scene": "T"}])"), error));
    struct Case {
        const char* button;
        int pressed;
    } cases[] = {{"left", 0}, {"right", 1}, {"middle", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Remembers a press seen in any frame of the step. GetMouseButtonDown tells of the frame
        // in which the button went down, so asking after Run has returned could be too late.
        bool down[3] = {false, false, false};
        int id = fx.engine.AddBeforeDrawListener([&] {
            for (int b = 0; b < 3; ++b) down[b] = down[b] || fx.engine.input().GetMouseButtonDown(b);
        });
        // The inner {300, 300} becomes a JSON array and the outer pairs an object, since each
        // begins with a string. The list of steps is built with array() because braces around a
        // single json value may copy it instead of wrapping it.
        nlohmann::json step = {{"do", "pointerDown"}, {"at", {300, 300}}, {"button", c.button}};
        ASSERT_TRUE(runner.Run(nlohmann::json::array({step}), error)) << error;
        // Must come before the end of this pass: the listener refers to the local array, which is
        // gone by the next one.
        fx.engine.RemoveBeforeDrawListener(id);
        for (int b = 0; b < 3; ++b) EXPECT_EQ(down[b], b == c.pressed) << "button " << b;
        // Lets go of the same button at the same place, so the next row starts with none held.
        step["do"] = "pointerUp";
        ASSERT_TRUE(runner.Run(nlohmann::json::array({step}), error)) << error;
    }
    // Only the left button presses a button on screen.
    ASSERT_TRUE(runner.Run(nlohmann::json::parse(R"([{"do": "pointerDown", "target": "Canvas/Button", "button": "right"},
        {"do": "pointerUp", "target": "Canvas/Button", "button": "right"}])"), error));
    EXPECT_EQ(fx.engine.DumpState()["state"]["label"], "按下 Press");
}

// The controller steps reach the engine's input as a controller would: a
// pressed button is down for one frame, the stick held left is a D-pad press
// that repeats on the clock, and a controller pulled out lets go of what it held.
TEST(ScriptRunnerTest, ControllerStepsPressButtonsAndAHeldStickRepeats) {
    testing_support::HeadlessFixture fx;
    fx.engine.RegisterScene("T", Build);
    engine::ScriptRunner runner(fx.engine, fx.platform, "/tmp/epochs-unused");
    using engine::ControllerButton;
    // Totals over all the scripts of this test. The listener adds one for each frame in which the
    // query is true, and it is called in undrawn frames too, which matters because none of these
    // scripts takes a screenshot.
    int aDowns = 0, lefts = 0, rights = 0, heldFrames = 0;
    fx.engine.AddBeforeDrawListener([&] {
        const engine::Input& in = fx.engine.input();
        aDowns += in.GetButtonDown(ControllerButton::A);
        lefts += in.GetButtonDown(ControllerButton::DpadLeft);
        rights += in.GetButtonDown(ControllerButton::DpadRight);
        heldFrames += in.GetButton(ControllerButton::B);
    });
    std::string error;
    ASSERT_TRUE(runner.Run(nlohmann::json::parse(R"([{"do": "load", "scene": "T"}, {"do": "controller", "value": true},
        {"do": "button", "button": "A"}, {"do": "frames", "count": 5}])"), error)) << error;
    EXPECT_EQ(aDowns, 1) << "down in one frame only";
    EXPECT_EQ(fx.engine.input().ControllerCount(), 1);
    EXPECT_EQ(fx.engine.input().LastDevice(), engine::InputDevice::Controller);
    // 50 frames a second: held for one second (the axis step's frame and 49 more)
    // goes down at 0, then repeats at 0.40, 0.55, 0.70 and 0.85 s.
    ASSERT_TRUE(runner.Run(nlohmann::json::parse(R"([{"do": "axis", "axis": "leftx", "value": -0.9},
        {"do": "frames", "count": 49}, {"do": "axis", "axis": "leftx", "value": -0.2}, {"do": "frames", "count": 40}])"),
                           error)) << error;
    EXPECT_EQ(lefts, 5);
    EXPECT_EQ(rights, 0);
    EXPECT_FALSE(fx.engine.input().DirectionHeld()) << "back inside the dead zone";
    // B is down in the frame of its own step and in the two after it, three in all. No buttonUp
    // follows: removing the controller has to release it, or the later frames would be counted as
    // well.
    ASSERT_TRUE(runner.Run(nlohmann::json::parse(R"([{"do": "buttonDown", "button": "b"}, {"do": "frames", "count": 2},
        {"do": "controller", "value": false}, {"do": "frames", "count": 3}])"), error)) << error;
    EXPECT_EQ(heldFrames, 3) << "let go when the controller went";
    EXPECT_EQ(fx.engine.input().ControllerCount(), 0);
    // The four repeats of the held stick are not presses of their own; only its first push counts.
    EXPECT_EQ(fx.engine.input().ControllerPressCount(), 3) << "A, the stick's push and B";
    EXPECT_EQ(fx.engine.input().KeyPressCount(), 0);
    EXPECT_EQ(fx.engine.input().PointerEventCount(), 0);
}

TEST(ScriptRunnerTest, WaitingForFixedStepsWhileTimeIsStoppedFailsInsteadOfHanging) {
    testing_support::HeadlessFixture fx;
    fx.engine.RegisterScene("T", Build);
    engine::ScriptRunner runner(fx.engine, fx.platform, "/tmp/epochs-unused");
    std::string error;
    ASSERT_TRUE(runner.Run(nlohmann::json::parse(R"([{"do": "load", "scene": "T"}])"), error));
    // Set only after the scene has loaded. At scale 0 frames go on but game time does not, so the
    // three fixed steps would never come, and the runner has to give up by itself.
    fx.engine.time().timeScale = 0;
    EXPECT_FALSE(runner.Run(nlohmann::json::parse(R"([{"do": "fixedSteps", "count": 3}])"), error));
    EXPECT_NE(error.find("time is stopped"), std::string::npos);
}

TEST(ScriptRunnerTest, StepsAddedFromOutsideRunWithTheirOwnFramesAndErrors) {
    testing_support::HeadlessFixture fx;
    fx.engine.RegisterScene("T", Build);
    engine::ScriptRunner runner(fx.engine, fx.platform, "/tmp/epochs-unused");
    std::vector<int> seen;
    // A handler reports failure by filling the error and returning false; the runner adds the
    // number of the step. It plays its frames itself through runner.Frame(), as the runner adds
    // none of its own.
    runner.AddStep("ring", [&](const nlohmann::json& step, std::string& error) {
        if (!step.contains("times")) {
            error = "needs \"times\"";
            return false;
        }
        seen.push_back(step["times"].get<int>());
        runner.Frame();
        return true;
    });
    // An added step cannot take over one of the engine's own.
    runner.AddStep("frames", [&](const nlohmann::json&, std::string&) {
        seen.push_back(-1);
        return true;
    });
    std::string error;
    ASSERT_TRUE(runner.Run(nlohmann::json::parse(R"([{"do": "load", "scene": "T"}, {"do": "ring", "times": 3},
        {"do": "frames", "count": 2}])"), error)) << error;
    EXPECT_EQ(seen, std::vector<int>{3});
    // One frame for load, one played by the ring handler and two by "frames". A frame added after
    // the handler returned would make it 5.
    EXPECT_EQ(fx.engine.time().frameCount, 4) << "load, ring and two frames";
    EXPECT_FALSE(runner.Run(nlohmann::json::parse(R"([{"do": "ring"}])"), error));
    EXPECT_NE(error.find("step 1"), std::string::npos) << error;
    EXPECT_NE(error.find("times"), std::string::npos) << error;
}

// True when every byte is zero, alpha included, so a frame filled with opaque black is not blank.
// Expects four bytes per pixel, and steps from row to row by pitch because a surface may pad its
// rows beyond w * 4.
bool Blank(SDL_Surface* frame) {
    const auto* pixels = static_cast<const uint8_t*>(frame->pixels);
    for (int y = 0; y < frame->h; ++y)
        for (int x = 0; x < frame->w * 4; ++x)
            if (pixels[y * frame->pitch + x] != 0) return false;
    return true;
}

// Only the frames a screenshot shows are drawn; each screenshot must still be
// the picture an engine that draws every frame shows after the same input.
struct ShownCase {
    // Becomes part of both the test's name and its temporary folder, so it must be unique and hold
    // only characters that GoogleTest allows in a name.
    const char* name;
    const char* steps;  // ends with a screenshot "shot.png"
    // The same input played on an engine that draws every frame.
    std::function<void(testing_support::HeadlessFixture&, engine::Vec2 button)> replay;
};
// GoogleTest finds this by argument lookup and prints the name when a case fails, instead of the
// raw bytes of the struct.
void PrintTo(const ShownCase& c, std::ostream* os) { *os << c.name; }

class ScriptRunnerShownTest : public ::testing::TestWithParam<ShownCase> {};

TEST_P(ScriptRunnerShownTest, TheScreenshotIsThePictureOfTheLastFramePlayed) {
    const ShownCase& c = GetParam();
    // The process id and the case name keep tests running side by side from writing into the same
    // folder.
    auto dir = std::filesystem::temp_directory_path() / ("epochs-shown-" + std::to_string(getpid()) + c.name);
    testing_support::HeadlessFixture fx(640, 360);
    fx.engine.RegisterScene("T", Build);
    engine::ScriptRunner runner(fx.engine, fx.platform, dir.string());
    // "release" lets go of the button inside a step of the game's, with its frame;
    // "note" plays no frame.
    runner.AddStep("release", [&](const nlohmann::json&, std::string&) {
        // Sent before the frame, so that this frame reads the release. The button is looked up
        // when the step runs, because the scene does not exist yet when the step is added.
        engine::PointerInput::Send(fx.platform, engine::PointerPhase::Up, engine::PointerInput::kMouse,
                                   fx.engine.Find("Canvas/Button")->WorldRect().Center());
        runner.Frame();
        return true;
    });
    // The final false tells the runner that this step plays no frame. A screenshot right after it
    // shows the frame of the step before, so that earlier frame is the one that has to be drawn.
    runner.AddStep("note", [](const nlohmann::json&, std::string&) { return true; }, false);
    std::string error;
    ASSERT_TRUE(runner.Run(nlohmann::json::parse(c.steps), error)) << error;
    EXPECT_TRUE(fx.engine.Drawing()) << "the engine draws again after the script";

    // Same window size and same default seed as the scripted engine, so the tiles land in the same
    // places and only the drawing of frames differs.
    testing_support::HeadlessFixture every(640, 360);
    every.engine.RegisterScene("T", Build);
    every.engine.LoadSceneNow("T");
    // Stands for the one frame that the load step plays. Each replay then has to match the rest of
    // its script frame for frame.
    every.Frame();
    c.replay(every, every.engine.Find("Canvas/Button")->WorldRect().Center());
    ASSERT_TRUE(every.platform.SaveScreenshot((dir / "every.png").string()));
    // Rules out a match between two empty pictures, which would prove nothing.
    EXPECT_FALSE(Blank(every.platform.Frame()));
    EXPECT_EQ(ReadAll((dir / "shot.png").string()), ReadAll((dir / "every.png").string()));
    std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ScriptRunnerShownTest,
    ::testing::Values(
        ShownCase{"RightAfterLoading", R"([{"do": "load", "scene": "T"}, {"do": "screenshot", "file": "shot.png"}])",
                  [](testing_support::HeadlessFixture&, engine::Vec2) {}},
        ShownCase{"AfterAClickAndFixedStepsAndADump",
                  R"([{"do": "load", "scene": "T"}, {"do": "pointerDown", "target": "Canvas/Button"},
                      {"do": "pointerUp", "target": "Canvas/Button"}, {"do": "fixedSteps", "count": 4},
                      {"do": "dump", "file": "d.json"}, {"do": "screenshot", "file": "shot.png"}])",
                  [](testing_support::HeadlessFixture& fx, engine::Vec2 at) {
                      // Pointer calls of the fixture match the pointer steps one for one. Frame(4)
                      // matches four fixed steps because the fixture's clock gives one per frame,
                      // and the dump needs no counterpart as it plays none.
                      fx.PointerDown(at);
                      fx.PointerUp(at);
                      fx.Frame(4);
                  }},
        ShownCase{"AfterAPressWhileFramesPass",
                  R"([{"do": "load", "scene": "T"}, {"do": "pointerDown", "target": "Canvas/Button"},
                      {"do": "frames", "count": 6}, {"do": "screenshot", "file": "shot.png"}])",
                  [](testing_support::HeadlessFixture& fx, engine::Vec2 at) {
                      // No release follows, so the button is still held when the picture is taken.
                      fx.PointerDown(at);
                      fx.Frame(6);
                  }},
        ShownCase{"AfterAStepOfTheGamesThatPlaysAFrame",
                  R"([{"do": "load", "scene": "T"}, {"do": "pointerDown", "target": "Canvas/Button"},
                      {"do": "release"}, {"do": "screenshot", "file": "shot.png"}])",
                  [](testing_support::HeadlessFixture& fx, engine::Vec2 at) {
                      // The release here matches the "release" step, whose handler sends the event
                      // and plays the frame on its own.
                      fx.PointerDown(at);
                      fx.PointerUp(at);
                  }},
        ShownCase{"AfterAStepThatPlaysNoFrame",
                  R"([{"do": "load", "scene": "T"}, {"do": "pointerDown", "target": "Canvas/Button"},
                      {"do": "pointerUp", "target": "Canvas/Button"}, {"do": "note"},
                      {"do": "screenshot", "file": "shot.png"}])",
                  [](testing_support::HeadlessFixture& fx, engine::Vec2 at) {
                      // Nothing stands for "note": the picture is that of the frame played by
                      // pointerUp.
                      fx.PointerDown(at);
                      fx.PointerUp(at);
                  }}),
    [](const ::testing::TestParamInfo<ShownCase>& info) { return std::string(info.param.name); });

TEST(ScriptRunnerTest, FramesNoScreenshotShowsAreNotDrawn) {
    testing_support::HeadlessFixture fx(640, 360);
    fx.engine.RegisterScene("T", Build);
    engine::ScriptRunner runner(fx.engine, fx.platform, "/tmp/epochs-unused");
    std::string error;
    ASSERT_TRUE(runner.Run(nlohmann::json::parse(R"([{"do": "load", "scene": "T"}, {"do": "frames", "count": 3},
        {"do": "dump", "file": "d.json"}, {"do": "pointerMove", "at": [10, 10]}])"), error)) << error;
    // The dump in the script reads state and layout, not pixels, so it gives no cause to draw
    // either.
    EXPECT_TRUE(Blank(fx.platform.Frame())) << "nothing was drawn";
    // Played directly on the engine that has just run the script, which shows that drawing was
    // switched back on and that the scene was there all along.
    fx.Frame();
    EXPECT_FALSE(Blank(fx.platform.Frame())) << "outside a script every frame is drawn";
}

// A dump holding half a character (a message quoting a damaged file) is
// written with U+FFFD in its place, at the dump step as at the end of a run.
TEST(ScriptRunnerTest, HalfACharacterInADumpIsWrittenAsAReplacement) {
    testing_support::TempFolder folder("epochs-script-bytes");
    testing_support::HeadlessFixture fx(320, 200);
    fx.engine.RegisterScene("Bytes", [](Node&, engine::Engine& e) {
        // E4 B8 are the first two bytes of a three-byte character. The JSON library's default dump
        // throws on such text, so the writer has to ask for replacement or the whole dump would be
        // lost.
        e.SetStateDumper([] { return nlohmann::json{{"message", "last read: '\xE4\xB8'"}}; });
    });
    engine::ScriptRunner runner(fx.engine, fx.platform, folder.Path().string());
    std::string error;
    ASSERT_TRUE(runner.Run(nlohmann::json::parse(R"([{"do": "load", "scene": "Bytes"}, {"do": "dump", "file": "d.json"}])"),
                           error)) << error;
    const std::string quit = (folder.Path() / "quit.json").string();
    // Static, and given a full path, so this way of writing a dump depends on neither a runner nor
    // its folder. It must treat broken text just as the dump step does.
    ASSERT_TRUE(engine::ScriptRunner::WriteState(fx.engine, quit, error)) << error;
    for (const std::string& file : {(folder.Path() / "d.json").string(), quit}) {
        // Parses without exceptions: text that is not valid JSON or not valid UTF-8 gives a
        // discarded value, and the check below can then name the file.
        nlohmann::json dump = nlohmann::json::parse(ReadAll(file), nullptr, false);
        ASSERT_FALSE(dump.is_discarded()) << file;
        EXPECT_EQ(dump["state"]["message"], "last read: '\xEF\xBF\xBD'") << file;
    }
}

// Every step the runner takes on its own is in the README's table of steps: a
// step added or renamed in the engine without its line there is caught here.
TEST(ScriptRunnerTest, TheReadmeListsEveryOneOfTheEnginesSteps) {
    std::ifstream in(std::string(EPOCHS_SOURCE_DIR) + "/README.md");
    ASSERT_TRUE(in) << "README.md not found";
    std::set<std::string> documented;
    std::string line;
    bool inTable = false;
    while (std::getline(in, line)) {
        // Nothing is collected before this header, so names in backticks elsewhere in the README
        // do not count as documented. The separator row below it holds no backticks and adds
        // nothing.
        if (line.rfind("| step |", 0) == 0) {
            inTable = true;
            continue;
        }
        if (!inTable) continue;
        // The first line that does not begin with a bar ends the table, and reading stops there.
        if (line.empty() || line[0] != '|') break;
        // "| `pointerDown`, `pointerMove`, `pointerUp` | ..." : the names in the first cell.
        std::string cell = line.substr(1, line.find('|', 1) - 1);
        // The cell is the text between the first two bars: in "| `a` | x" the second bar is at 6,
        // so five characters from 1 are taken. The loop then pairs the backticks, one pair for
        // each name.
        for (size_t open = cell.find('`'); open != std::string::npos; open = cell.find('`', open + 1)) {
            size_t close = cell.find('`', open + 1);
            if (close == std::string::npos) break;
            documented.insert(cell.substr(open + 1, close - open - 1));
            // Continues after the closing backtick. Otherwise it would be taken as the next
            // opening one, and the ", " between two names would be stored as a name.
            open = close;
        }
    }
    testing_support::HeadlessFixture fx;
    engine::ScriptRunner runner(fx.engine, fx.platform, "/tmp/epochs-unused");
    std::vector<std::string> names = runner.StepNames();
    // A lower bound, so that an empty or much shortened list of names cannot pass the loop below
    // unnoticed, while new steps may still be added.
    EXPECT_GE(names.size(), 14u);
    for (const std::string& name : names) EXPECT_TRUE(documented.count(name)) << name << " is not in the README";
}

}  // namespace
