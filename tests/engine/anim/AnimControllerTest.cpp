/*
 * Checks how controller JSON becomes an AnimController, both from a string through Parse and from
 * the resource folder through Load. The two report failure differently: Parse returns null and
 * fills the caller's error string, while Load returns null and writes a log line. Broken text is
 * tried case by case, then the shipped controllers are loaded from disk and the timing of one of
 * them is checked.
 */
#include "engine/anim/AnimController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/GameConfig.h"

namespace engine {
namespace {

TEST(AnimControllerTest, MalformedControllersAreRefusedWithAReason) {
    struct Case {
        const char* label;
        const char* json;
        const char* reason;  // a piece of the message
    } cases[] = {
        {"not json", "{ states: ", "parse"},
        {"no states", R"({"states": []})", "at least one state"},
        {"unnamed state", R"({"states": [{"duration": 1}]})", "needs a name"},
        {"twice", R"({"states": [{"name": "a"}, {"name": "a"}]})", "twice"},
        {"unknown default", R"({"defaultState": "b", "states": [{"name": "a"}]})", "default state"},
        {"keys out of order", R"({"states": [{"name": "a", "duration": 1, "tracks": [{"property": "alpha",
            "keys": [[0.5, 1], [0.2, 0]]}]}]})", "earlier"},
        {"bad ease", R"({"states": [{"name": "a", "tracks": [{"property": "alpha", "keys": [[0, 1, "bouncy"]]}]}]})",
         "bouncy"},
        {"event past the end", R"({"states": [{"name": "a", "duration": 1, "events": [{"time": 2, "function": "F"}]}]})",
         "outside"},
        {"transition to nowhere", R"({"states": [{"name": "a"}], "transitions": [{"from": "a", "to": "b"}]})",
         "unknown state"},
        {"undeclared parameter", R"({"states": [{"name": "a"}, {"name": "b"}],
            "transitions": [{"from": "a", "to": "b", "when": {"apear": true}}]})", "apear"},
        {"wrong type", R"({"states": [{"name": "a", "duration": "long"}]})", "number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh string for each case, so a message left by the case before cannot satisfy the
        // check.
        std::string error;
        EXPECT_EQ(AnimController::Parse(c.json, "bad", &error), nullptr);
        // The message must point at the cause. For "apear" and "bouncy" the piece looked for is
        // the faulty word itself, so the parser has to quote it.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(AnimControllerTest, LoadReportsAMissingResource) {
    std::vector<std::string> lines;
    Log::SetCapture([&](LogLevel, const std::string& line) { lines.push_back(line); });
    EXPECT_EQ(AnimController::Load(Resources(game::GameConfig()), "no/such/controller"), nullptr);
    // Cleared before the first ASSERT, which may leave the test early: the capture refers to the
    // local vector and must not outlive it.
    Log::SetCapture(nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("[Anim] ", 0), 0u);
}

// The shipped controllers parse, and the block's appear animation ends (with
// its EndAnimator event) within 20 fixed steps of 20 ms: the board places the
// next queued block only after that.
TEST(AnimControllerTest, ShippedControllersParseAndTheBlockAppearsInTime) {
    namespace fs = std::filesystem;
    const Resources shipped(game::GameConfig());
    int count = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(shipped.Root()) / "Anim")) {
        if (entry.path().extension() != ".json") continue;
        SCOPED_TRACE(entry.path().filename().string());
        // Load takes the bare name, without folder or extension: Anim/block.json is loaded as
        // "block".
        EXPECT_TRUE(AnimController::Load(shipped, entry.path().stem().string()));
        ++count;
    }
    // Without a minimum count, a folder holding no controllers would pass the loop unnoticed.
    EXPECT_GE(count, 2);
    auto block = AnimController::Load(shipped, "block");
    ASSERT_TRUE(block);
    const AnimState* appear = block->FindState("blockAppear");
    ASSERT_TRUE(appear);
    EXPECT_LE(appear->duration, 20 * 0.02f);
    ASSERT_FALSE(appear->events.empty());
    EXPECT_EQ(appear->events.back().function, "EndAnimator");
    // The event sits exactly on the end of the state, the edge where an animator could miss it.
    // The exact comparison needs both times written as the same number.
    EXPECT_EQ(appear->events.back().time, appear->duration);
    EXPECT_TRUE(block->FindState("vanish"));
}

}  // namespace
}  // namespace engine
