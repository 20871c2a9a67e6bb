#pragma once
// The game's own scenes with the boot scene on a scripted store: boot, the
// splash, the login screen, the menu and the battle, with helpers to click
// objects and to reach the guard and the login screen.
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "game/GameServices.h"
#include "game/scenes/BootScene.h"
#include "game/scenes/SceneRegistry.h"
#include "game/settings/MenuData.h"
#include "game/store/BootController.h"
#include "game/store/ScriptedStore.h"
#include "game/store/TapTapInitializer.h"
#include "game/store/TapTapLoginUI.h"
#include "game/store/TapTapSessionGuard.h"
#include "support/HeadlessFixture.h"

namespace session_test {

using Phase = game::TapTapSessionState::Phase;

// Frames of 20 ms in five seconds, and one to spare.
constexpr int kSplashFrames = 251;

struct SessionScenes {
    SessionScenes() {
        engine::Log::SetCapture([this](engine::LogLevel, const std::string& line) { log.push_back(line); });
        game::SceneRegistry::RegisterAll(fx.engine, services);
        game::BootScene::Register(fx.engine, services, store);
        // A player who chose Chinese at an earlier start, whatever the machine's language.
        services.prefs.SetInt("firstOpen", 1);
        services.prefs.SetInt("english", 0);
        fx.engine.AddSceneLoadedListener([this](const std::string& name) { loads.push_back(name); });
    }
    ~SessionScenes() { engine::Log::SetCapture(nullptr); }

    void Boot() {
        fx.engine.LoadSceneNow("boot");
        fx.Frame();
    }
    // Boot, splash and the login screen shown.
    void ToLogin() {
        Boot();
        fx.Frame(kSplashFrames);
    }
    void Click(const std::string& path) {
        engine::Node* node = fx.engine.Find(path);
        ASSERT_NE(node, nullptr) << path;
        engine::Vec2 at = node->WorldRect().Center();
        fx.Inject(engine::InputEventType::MouseDown, at);
        fx.Frame();
        fx.Inject(engine::InputEventType::MouseUp, at);
        fx.Frame();
    }
    void PressLogin() { Click("Canvas/Login/LoginButton"); }
    // With the store's automatic answers: login, pass, and the fade to the menu.
    void ToMenu() {
        ToLogin();
        PressLogin();
        fx.Frame(60);
    }
    game::TapTapLoginUI* Login() const { return dynamic_cast<game::TapTapLoginUI*>(fx.engine.Find("Canvas/Login")); }
    game::BootController* Controller() const {
        return dynamic_cast<game::BootController*>(fx.engine.Find("BootController"));
    }
    game::TapTapSessionGuard* Guard() const { return game::TapTapSessionGuard::Instance(); }
    std::string Status() const {
        auto* login = Login();
        return login && login->statusText ? login->statusText->text->text : std::string("<none>");
    }
    int Loads(const std::string& name) const {
        int n = 0;
        for (const auto& l : loads) n += l == name;
        return n;
    }
    bool Logged(const std::string& line) const {
        for (const auto& l : log)
            if (l == line) return true;
        return false;
    }
    bool LoggedStarting(const std::string& prefix) const {
        for (const auto& l : log)
            if (l.rfind(prefix, 0) == 0) return true;
        return false;
    }

    std::vector<std::string> log;
    std::vector<std::string> loads;
    game::GameServices services;  // outlives the engine below
    testing_support::HeadlessFixture fx;
    game::ScriptedStore store{fx.engine.mainThread()};
};

}  // namespace session_test
