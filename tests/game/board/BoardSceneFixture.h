#pragma once
// The battle scene on a headless engine, with preferences in a throw-away
// store. Blocks are put on the board the way the game does it: queued with
// World::NewBlock and let in by the fixed steps, one every 20.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/prefs/PrefStore.h"
#include "engine/resources/Resources.h"
#include "game/GameServices.h"
#include "game/scenes/BattleScene.h"
#include "game/board/Block.h"
#include "game/bar/ButtomUI.h"
#include "game/bar/Resource.h"
#include "game/calendar/TimeScore.h"
#include "game/board/World.h"
#include "game/scenes/SceneRegistry.h"
#include "game/settings/GamePrefs.h"
#include "game/settings/MenuData.h"
#include "support/HeadlessFixture.h"
#include "support/TempFolder.h"

namespace board_test {

struct Placed {
    int x, y;
    game::BlockKind kind;
    int level;
};

class BoardScene : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::make_unique<testing_support::TempFolder>("epochs-board");
        dir = folder->Path();
        store = std::make_unique<engine::PrefStore>((dir / "prefs.json").string());
        store->DeleteAll();
        services = std::make_unique<game::GameServices>(*store);
        // A player who has read both first-game guides: they would hold every new game's board.
        services->prefs.SetInt("finishGuide", 1);
        services->prefs.SetInt("finishHardGuide", 1);
        // A small frame: the board logic does not depend on the screen, and drawing stays cheap.
        fx = std::make_unique<testing_support::HeadlessFixture>(480, 270);
        game::SceneRegistry::RegisterAll(fx->engine, *services);
    }
    void TearDown() override {
        fx.reset();
        services.reset();
        store.reset();
        folder.reset();
    }

    // This test's shared settings record and preferences.
    game::MenuData& Menu() { return services->menuData; }
    game::GamePrefs& Prefs() { return services->prefs; }

    // Loads the battle scene; its first frame runs the start steps.
    game::World& Load(int hard = 0) {
        Menu().hard = hard;
        fx->engine.LoadSceneNow("SampleScene");
        fx->Frame();
        world = static_cast<game::World*>(fx->engine.Find("World"));
        return *world;
    }
    // A battle scene whose own first blocks are taken off the queue, whose
    // pool only holds beasts (which never match) and whose caps allow level 5.
    game::World& LoadQuiet(int hard = 0) {
        Load(hard);
        world->appearBlocks.clear();
        world->appearCount = 0;
        world->datas->gailv = {0, 0, 0, 0, 0, 1, 0, 0};
        world->datas->limits = {0, 6, 6, 6, 0, 0, 0, 0};
        world->datas->NewPoor();
        return *world;
    }
    // The battle scene's start values as the game's resources hold them, read as plain JSON.
    nlohmann::json SceneFile() const {
        std::optional<std::string> text = fx->engine.resources().ReadText("Scenes/SampleScene");
        if (!text) {
            ADD_FAILURE() << "the battle scene's start values are shipped";
            return nlohmann::json::object();
        }
        return nlohmann::json::parse(*text);
    }
    // Opens the right half of the first row band, as the second era does.
    void WidenBoard() {
        world->wideLimit = game::World::kSize;
        for (int y = 0; y < 5; ++y)
            for (int x = 5; x < game::World::kSize; ++x) world->freeBlocks.push_back(world->blockCells[x][y]);
    }
    // Queues the blocks in order and plays fixed steps until they have all appeared.
    void Put(const std::vector<Placed>& blocks) {
        for (const Placed& p : blocks) world->NewBlock(p.x, p.y, p.kind, p.level);
        Settle();
    }
    // Plays until nothing waits, moves or combines (or gives up after limit steps).
    void Settle(int limit = 3000) {
        for (int i = 0; i < limit; ++i) {
            if (world->appearBlocks.empty() && world->movingBlocks.empty() && world->combiningBlocks.empty() &&
                !AnyAnimating())
                return;
            fx->Frame();
        }
        ADD_FAILURE() << "the board did not settle";
    }
    bool AnyAnimating() const {
        for (int y = 0; y < game::World::kSize; ++y)
            for (int x = 0; x < game::World::kSize; ++x)
                if (world->blockCells[x][y]->animator.IsEnabled()) return true;
        return false;
    }
    // Lets every pending amount reach its stock.
    void Transfer(int limit = 2000) {
        for (int i = 0; i < limit; ++i) {
            auto* bar = world->buttomUI;
            if (bar->food->numberWait == 0 && bar->rock->numberWait == 0 && bar->culture->numberWait == 0) return;
            fx->Frame();
        }
    }
    game::Block& Cell(int x, int y) { return *world->blockCells[x][y]; }
    int Kinds(game::BlockKind kind) const {
        int n = 0;
        for (int y = 0; y < game::World::kSize; ++y)
            for (int x = 0; x < game::World::kSize; ++x) n += world->blockCells[x][y]->kind == kind;
        return n;
    }
    bool Free(int x, int y) const {
        for (auto* b : world->freeBlocks)
            if (b->x == x && b->y == y) return true;
        return false;
    }

    std::unique_ptr<testing_support::TempFolder> folder;
    std::filesystem::path dir;  // the test's own folder
    std::unique_ptr<engine::PrefStore> store;
    std::unique_ptr<game::GameServices> services;  // outlives the engine, which is reset first
    std::unique_ptr<testing_support::HeadlessFixture> fx;
    game::World* world = nullptr;
};

}  // namespace board_test
