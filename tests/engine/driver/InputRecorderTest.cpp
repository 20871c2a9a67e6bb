#include "engine/driver/InputRecorder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/driver/PointerInput.h"
#include "engine/driver/ScriptRunner.h"
#include "engine/input/KeyCode.h"
#include "support/HeadlessFixture.h"

namespace {

using engine::Node;

// A scene whose state depends on clicks, keys, the fixed steps and the time
// the frames took: a replay that loses any of them ends elsewhere.
class Counter : public Node {
public:
    using Node::Node;
    int fixed = 0;
    int spaces = 0;
    float seconds = 0;
    void FixedUpdate() override { ++fixed; }
    void Update(float dt) override {
        seconds += dt;
        if (GetEngine()->input().GetKeyDown(engine::KeyCode::Space)) ++spaces;
    }
};

void Build(Node& root, engine::Engine& e) {
    Node* canvas = root.Add<Node>("Canvas");
    Node* button = canvas->Add<Node>("Button");
    button->SetCentered({0, 0}, {300, 200});
    button->AddImage();
    auto clicks = std::make_shared<int>(0);
    button->AddButton([clicks] { ++*clicks; });
    Counter* counter = root.Add<Counter>("Counter");
    e.SetStateDumper([clicks, counter] {
        return nlohmann::json{{"clicks", *clicks},
                              {"fixed", counter->fixed},
                              {"spaces", counter->spaces},
                              {"seconds", counter->seconds}};
    });
}

class InputRecorderTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("epochs-record-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        path = (dir / "recording.json").string();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::filesystem::path dir;
    std::string path;
};

// A session on a clock of uneven frames, as a window has, with a click, a
// press that ends outside the button, keys and a focus change, then replayed
// by the script runner in a fresh engine: the same state at the same frame.
TEST_F(InputRecorderTest, ARecordedSessionReplaysToTheSameState) {
    nlohmann::json live;
    {
        engine::HeadlessPlatform window(1280, 720);
        engine::InputRecorder recorder(window);
        std::string error;
        ASSERT_TRUE(recorder.Start(path, 42, "T", error)) << error;
        engine::Engine engine(recorder, game::GameConfig(), 42);
        engine.RegisterScene("T", Build);
        engine.LoadSceneNow("T");
        const engine::Vec2 button{640, 360}, away{100, 100};
        // Frame durations in microseconds: a busy frame, idle waits, one so long the steps are capped.
        const int64_t durations[] = {0, 16667, 17001, 33000, 100300, 7000, 16667, 250000, 1, 16000};
        for (int round = 0; round < 3; ++round) {
            for (size_t i = 0; i < std::size(durations); ++i) {
                if (i == 1) engine::PointerInput::Press(window, button);
                if (i == 2) engine::PointerInput::Send(window, engine::PointerPhase::Up, -1, button);
                if (i == 4) engine::PointerInput::Press(window, button);
                if (i == 5) engine::PointerInput::Send(window, engine::PointerPhase::Up, -1, away);
                if (i == 6 || i == 7) {
                    engine::InputEvent key;
                    key.type = i == 6 ? engine::InputEventType::KeyDown : engine::InputEventType::KeyUp;
                    key.key = engine::KeyCode::Space;
                    window.Inject(key);
                }
                if (i == 8 && round == 1) {
                    engine::InputEvent focus;
                    focus.type = engine::InputEventType::FocusLost;
                    window.Inject(focus);
                }
                window.Advance(durations[i]);
                engine.RunFrame();
            }
        }
        EXPECT_EQ(recorder.Frames(), static_cast<int64_t>(3 * std::size(durations)));
        ASSERT_TRUE(recorder.Finish());
        live = engine.DumpState();
    }
    ASSERT_EQ(live["state"]["clicks"], 3) << "the press that ends away from the button is no click";
    ASSERT_EQ(live["state"]["spaces"], 3);

    std::ifstream in(path);
    nlohmann::json recording = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(recording.is_object()) << "the recording is one JSON object";
    EXPECT_EQ(recording["seed"], 42);
    EXPECT_EQ(recording["size"], nlohmann::json::parse("[1280, 720]"));

    testing_support::HeadlessFixture replay(1280, 720, recording["seed"].get<uint64_t>());
    replay.engine.RegisterScene("T", Build);
    engine::ScriptRunner runner(replay.engine, replay.platform, dir.string());
    std::string error;
    ASSERT_TRUE(runner.RunFile(path, error)) << error;
    EXPECT_EQ(replay.engine.DumpState(), live);
    // Not what the fixed clock of 20 ms frames would have given.
    EXPECT_NE(live["fixedSteps"], live["frame"]);
}

TEST_F(InputRecorderTest, AFileThatCannotBeWrittenIsReportedAndNothingIsRecorded) {
    engine::HeadlessPlatform window(320, 200);
    engine::InputRecorder recorder(window);
    std::string error;
    EXPECT_FALSE(recorder.Start((dir / "no-such-folder" / "r.json").string(), 1, "T", error));
    EXPECT_NE(error.find("cannot write the recording"), std::string::npos) << error;
    std::vector<engine::InputEvent> events;
    recorder.NowMicros();
    recorder.PollEvents(events);
    EXPECT_EQ(recorder.Frames(), 0);
}

}  // namespace
