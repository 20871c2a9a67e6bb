/*
 * Runs a StateFileWriter against a headless engine and reads back the JSON file it leaves on disk.
 * The fixture loads a small scene whose state dumper returns one counter; a test then starts a
 * writer, drives frames through the fixture and compares both the write count and the parsed file.
 * The scene must be loaded before Start, because the first dump is written inside that call. The
 * last test stands apart from the fixture, as its scene dumps text that is not valid UTF-8.
 */
#include "engine/driver/StateFileWriter.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/input/KeyCode.h"
#include "support/HeadlessFixture.h"

namespace {

using engine::Node;

// A scene whose dump holds what the keys changed and nothing else.
class Spaces : public Node {
public:
    using Node::Node;
    int spaces = 0;
    void Update(float) override {
        if (GetEngine()->input().GetKeyDown(engine::KeyCode::Space)) ++spaces;
    }
};

void Build(Node& root, engine::Engine& e) {
    Spaces* spaces = root.Add<Spaces>("Spaces");
    // The dumper holds a plain pointer to the node, so it may run only while the loaded scene
    // keeps that node alive.
    e.SetStateDumper([spaces] { return nlohmann::json{{"spaces", spaces->spaces}}; });
}

class StateFileWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run side by side out of each other's folder; the
        // tests of one process reuse the name in turn, since TearDown removes it.
        dir = std::filesystem::temp_directory_path() / ("epochs-statefile-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        path = (dir / "state.json").string();
        game.engine.RegisterScene("T", Build);
        game.engine.LoadSceneNow("T");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    nlohmann::json Read() const {
        std::ifstream in(path);
        // With exceptions switched off, a missing or half-written file gives a discarded value,
        // which the is_object check then catches.
        return nlohmann::json::parse(in, nullptr, false);
    }

    // The writers are locals of the test bodies, so they are destroyed before the engine they were
    // given.
    testing_support::HeadlessFixture game{320, 200};
    std::filesystem::path dir;
    std::string path;
};

// Frames in which nothing changes leave the file alone; a key and a pointer
// event each give one new dump, counted; no temporary file stays behind.
TEST_F(StateFileWriterTest, TheFileFollowsTheSceneAndCountsTheInput) {
    engine::StateFileWriter writer(game.engine, path);
    std::string error;
    ASSERT_TRUE(writer.Start(error)) << error;
    ASSERT_TRUE(std::filesystem::exists(path)) << "the first dump is written at once";
    EXPECT_EQ(writer.Writes(), 1);
    // The dump carries a frame number that moves on in each of these frames, so the count can stay
    // at 1 only if that number is left out of the comparison.
    game.Frame(10);
    EXPECT_EQ(writer.Writes(), 1) << "frames that change nothing but the counters are not written";

    game.Key(engine::KeyCode::Space);
    nlohmann::json dump = Read();
    ASSERT_TRUE(dump.is_object());
    EXPECT_EQ(dump["state"]["spaces"], 1);
    EXPECT_EQ(dump["input"]["keyPresses"], 1);
    EXPECT_EQ(dump["input"]["pointerEvents"], 0);
    // Key runs one frame with the press and one with the release. If the press lands in frame 12,
    // frameCount is 13 here and the file still says 12.
    EXPECT_EQ(dump["frame"], game.engine.time().frameCount - 1)
        << "written in the frame that took the press; the release changed nothing";
    const long afterKey = writer.Writes();

    // The scene's own counter stays at 1 through this move, so the new dump is owed to the input
    // counters alone.
    game.PointerMove({10, 10});
    dump = Read();
    EXPECT_EQ(dump["input"]["pointerEvents"], 1) << "a mouse move is a pointer event";
    EXPECT_EQ(dump["input"]["keyPresses"], 1);
    EXPECT_EQ(writer.Writes(), afterKey + 1);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST_F(StateFileWriterTest, AFileThatCannotBeWrittenIsReportedAndThePlayGoesOn) {
    // A missing parent folder makes the open fail even for the root user, whom file permissions
    // would not stop.
    engine::StateFileWriter writer(game.engine, (dir / "no-such-folder" / "state.json").string());
    std::string error;
    EXPECT_FALSE(writer.Start(error));
    EXPECT_NE(error.find("could not be written"), std::string::npos) << error;
    game.Key(engine::KeyCode::Space);
    EXPECT_EQ(writer.Writes(), 0);
}

}  // namespace

// Text the scene quotes from a damaged file (half a character) is written as
// U+FFFD: the writer never throws and the file stays well-formed UTF-8 JSON.
TEST(StateFileWriterBytesTest, HalfACharacterInTheDumpIsWrittenAsAReplacement) {
    testing_support::HeadlessFixture game{320, 200};
    game.engine.RegisterScene("Bytes", [](Node&, engine::Engine& e) {
        // E4 B8 are the first two bytes of a three-byte UTF-8 character. The JSON library's dump
        // throws on such bytes by default, so the writer has to ask for replacement.
        e.SetStateDumper([] { return nlohmann::json{{"message", "last read: '\xE4\xB8'"}}; });
    });
    game.engine.LoadSceneNow("Bytes");
    const auto dir = std::filesystem::temp_directory_path() / ("epochs-statebytes-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "state.json").string();
    {
        // The inner scope destroys the writer before the file is read back.
        engine::StateFileWriter writer(game.engine, path);
        std::string error;
        ASSERT_TRUE(writer.Start(error)) << error;
        game.engine.RunFrame();
    }
    std::ifstream in(path);
    nlohmann::json dump = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(dump.is_discarded());
    // The two stray bytes become one U+FFFD (EF BF BD), and the quote after them survives.
    EXPECT_EQ(dump["state"]["message"], "last read: '\xEF\xBF\xBD'");
    std::filesystem::remove_all(dir);
}
