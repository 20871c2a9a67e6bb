#pragma once
// The menu and battle scenes on a headless engine with a display of a chosen
// size, preferences in a throw-away file that a "restart" reads again, and
// environment variables (platform, language) set for one test only.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/prefs/PrefStore.h"
#include "game/GameServices.h"
#include "game/scenes/SceneRegistry.h"
#include "game/settings/GamePrefs.h"
#include "game/settings/MenuData.h"
#include "game/frontend/SetScreen.h"
#include "support/EnvGuard.h"
#include "support/HeadlessFixture.h"
#include "support/TempFolder.h"

namespace frontend_test {

using testing_support::EnvGuard;

class FrontEnd : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::make_unique<testing_support::TempFolder>("epochs-frontend");
        dir = folder->Path();
        env.Set("EPOCHS_PLATFORM", "desktop");
        // Saves too stay in this test's own folder: other tests write theirs at the same time.
        env.Set("EPOCHS_DATA_DIR", dir.string());
        OpenStore();
    }
    void TearDown() override {
        fx.reset();
        services.reset();
        store.reset();
        folder.reset();
    }

    // A fresh store on the same file and fresh services over it: what the
    // next start of the game reads.
    void OpenStore() {
        services.reset();
        store.reset();
        store = std::make_unique<engine::PrefStore>((dir / "prefs.json").string());
        services = std::make_unique<game::GameServices>(*store);
    }
    // Starts the game: a new engine on a display of that size (the frame is the
    // same size), preferences flushed by the last run and read again.
    void StartGame(int displayWidth = 1920, int displayHeight = 1080, int frameWidth = 480, int frameHeight = 270) {
        if (store) store->Flush();
        fx.reset();
        OpenStore();
        fx = std::make_unique<testing_support::HeadlessFixture>(frameWidth, frameHeight);
        fx->platform.SetDisplayResolution({static_cast<float>(displayWidth), static_cast<float>(displayHeight)});
        game::SceneRegistry::RegisterAll(fx->engine, *services);
        // As the game's start does before its first scene.
        game::SetScreen::InitializeDesktopDisplay(fx->platform, services->menuData, services->prefs);
    }
    void Load(const std::string& scene) {
        fx->engine.LoadSceneNow(scene);
        fx->Frame();
    }
    void Key(engine::KeyCode key, int modifiers = 0) { fx->Key(key, modifiers); }
    // A press and a release on the centre of the object at path.
    void Click(const std::string& path) {
        engine::Node* n = fx->engine.Find(path);
        ASSERT_NE(n, nullptr) << path;
        fx->Click(n->WorldRect().Center());
    }
    void Point(const std::string& path) {
        engine::Node* n = fx->engine.Find(path);
        ASSERT_NE(n, nullptr) << path;
        fx->Inject(engine::InputEventType::MouseMove, n->WorldRect().Center());
        fx->Frame();
    }
    game::MenuData& Menu() { return services->menuData; }
    game::GamePrefs& Prefs() { return services->prefs; }

    std::unique_ptr<testing_support::TempFolder> folder;
    std::filesystem::path dir;  // the test's own folder
    EnvGuard env;
    std::unique_ptr<engine::PrefStore> store;
    std::unique_ptr<game::GameServices> services;  // outlives the engine, which is reset first
    std::unique_ptr<testing_support::HeadlessFixture> fx;
};

}  // namespace frontend_test
