#pragma once
// The battle and menu scenes with a save folder of the test's own: the data
// directory points at a fresh folder (absent until the game creates it), the
// log is captured, and the save file can be seeded with any text.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/board/BoardSceneFixture.h"
#include "engine/core/Log.h"
#include "game/saves/SaveFileStore.h"
#include "game/settings/GamePrefs.h"
#include "game/saves/SaveGame.h"
#include "game/saves/SaveTestSupport.h"
#include "support/EnvGuard.h"

namespace savetest {

class SaveScene : public board_test::BoardScene {
protected:
    void SetUp() override {
        BoardScene::SetUp();
        data = dir / "data";
        env = std::make_unique<testing_support::EnvGuard>("EPOCHS_DATA_DIR", data.string());
        saveDir = data / game::GameEdition::kSaveFolder;
        engine::Log::SetCapture([this](engine::LogLevel level, const std::string& line) {
            if (line.rfind("[SaveGame]", 0) == 0) lines.push_back({level, line});
        });
        // A player who has started before and plays in English unless a test says otherwise.
        Prefs().SetInt("firstOpen", 1);
        Prefs().SetInt("english", 1);
    }
    void TearDown() override {
        engine::Log::SetCapture(nullptr);
        env.reset();
        BoardScene::TearDown();
    }

    std::string Primary() const { return (saveDir / "save.json").string(); }
    std::string Backup() const { return (saveDir / "save.json.bak").string(); }
    void Write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The slots the file at path holds, read as the game reads them.
    std::vector<game::SaveData> SlotsIn(const std::string& path) {
        game::SaveGame tables;
        tables.resources = &fx->engine.resources();
        const game::SaveDataLimits limits = tables.DataLimits();
        game::SaveFileStore store(path, [limits](std::vector<game::SaveData>& s) { limits.Validate(s); });
        std::vector<game::SaveData> slots;
        std::exception_ptr error;
        EXPECT_TRUE(store.TryRead(path, slots, error)) << path;
        return slots;
    }
    // Names in the save folder, sorted.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        if (!std::filesystem::exists(saveDir)) return names;
        for (const auto& e : std::filesystem::directory_iterator(saveDir)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    game::SaveGame& Saves() { return *world->saveGame; }
    // The scene's own slot with a game in it, valid against the shipped tables.
    game::SaveData ShippedSlot(int seed = 0) {
        game::SaveData s = GameSlot(seed);
        s.skillCounts = std::vector<int>(20, 0);
        return s;
    }
    std::string Document(const std::vector<game::SaveData>& slots) { return game::SaveFileStore::Serialize(slots); }
    // Log lines of the save controller, with their levels.
    std::vector<std::string> Lines(engine::LogLevel level) const {
        std::vector<std::string> out;
        for (const auto& [l, text] : lines)
            if (l == level) out.push_back(text);
        return out;
    }
    std::string Title() { return Saves().title->text->text; }

    std::filesystem::path data;
    std::filesystem::path saveDir;
    std::unique_ptr<testing_support::EnvGuard> env;  // the data directory points into the test's folder
    std::vector<std::pair<engine::LogLevel, std::string>> lines;
};

}  // namespace savetest
