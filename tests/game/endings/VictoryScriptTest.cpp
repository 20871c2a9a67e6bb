// The victory demo script through the headless driver: it takes the last
// technology, follows the launch, waits for the closing message and holds
// until the game is back in the menu.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/driver/ScriptRunner.h"
#include "support/JsonFile.h"
#include "tests/game/board/BoardSceneFixture.h"

namespace {

using testing_support::ReadJsonFile;

class VictoryScript : public board_test::BoardScene {};

TEST_F(VictoryScript, HoldsOnceTheMessageIsShownAndEndsInTheMenu) {
    nlohmann::json script =
        ReadJsonFile(std::filesystem::path(EPOCHS_SOURCE_DIR) / "tests/game/progression/scripts/victory.json");
    std::filesystem::path out = dir / "out";
    engine::ScriptRunner runner(fx->engine, fx->platform, out.string());
    std::string error;
    ASSERT_TRUE(runner.Run(script, error)) << error;

    nlohmann::json message = ReadJsonFile(out / "victory_message.json")["state"]["vectory"];
    EXPECT_TRUE(message["canHoldToExit"]);
    EXPECT_EQ(message["thanksAlpha"], 1.0) << "the press comes after the message is fully shown";
    nlohmann::json holding = ReadJsonFile(out / "victory_holding.json")["state"]["vectory"];
    EXPECT_TRUE(holding["holding"]);
    EXPECT_GT(holding["endHoldTime"].get<float>(), 0.0f);
    EXPECT_EQ(ReadJsonFile(out / "menu.json")["scene"], "Menu");
}

}  // namespace
