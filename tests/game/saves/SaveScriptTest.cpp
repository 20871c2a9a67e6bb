// The save and load of scripts/demo-save.json through the game's own input
// in the headless driver: the save skill dragged onto the board, slot 2
// pressed, back in the menu "Load Game" and slot 2 again. The battle scene
// that comes back must show the same board, bar and calendar.
#include <gtest/gtest.h>

#include "engine/driver/ScriptRunner.h"
#include "game/bar/ButtomUI.h"
#include "game/board/World.h"
#include "game/saves/SaveRoundTrip.h"
#include "game/saves/SaveSceneFixture.h"
#include "support/JsonFile.h"

namespace {

using testing_support::ReadJsonFile;

class SaveScriptTest : public savetest::SaveScene {};

TEST_F(SaveScriptTest, TheDemoSavesSlotTwoAndTheMenuLoadsItBack) {
    // What scripts/demo-save.sh does with an overlay: the bar holds the save skill from the start.
    fx->engine.AddSceneLoadedListener([this](const std::string& scene) {
        if (scene != "SampleScene") return;
        auto* w = static_cast<game::World*>(fx->engine.Find("World"));
        if (w && w->buttomUI) w->buttomUI->skillNumbers = {0, 2};
    });
    nlohmann::json script = ReadJsonFile(std::filesystem::path(EPOCHS_SOURCE_DIR) / "scripts/demo-save.json");
    std::filesystem::path out = dir / "out";
    engine::ScriptRunner runner(fx->engine, fx->platform, out.string());
    std::string error;
    ASSERT_TRUE(runner.Run(script, error)) << error;

    nlohmann::json before = ReadJsonFile(out / "02-before-save.json")["state"];
    EXPECT_TRUE(before["saveGame"]["open"]);
    EXPECT_TRUE(before["saveGame"]["save"]);
    nlohmann::json saved = ReadJsonFile(out / "04-saved.json")["state"];
    EXPECT_FALSE(saved["saveGame"]["open"]) << "a save that succeeded closes the screen";
    std::vector<game::SaveData> slots = SlotsIn(Primary());
    EXPECT_FALSE(slots[0].exist);
    EXPECT_FALSE(slots[1].exist);
    ASSERT_TRUE(slots[2].exist);
    EXPECT_EQ(slots[2].Scoreturn, 1);

    nlohmann::json loaded = ReadJsonFile(out / "07-loaded.json");
    EXPECT_EQ(loaded["scene"], "SampleScene");
    EXPECT_EQ(game::SaveRoundTrip::Differences(saved, loaded["state"]), std::vector<std::string>{});
    EXPECT_EQ(saved["bar"]["food"], loaded["state"]["bar"]["food"]);
    EXPECT_EQ(saved["calendar"]["yearText"], loaded["state"]["calendar"]["yearText"]);
}

}  // namespace
