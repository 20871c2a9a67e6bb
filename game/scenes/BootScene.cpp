/*
 * Builds the "boot" scene in code and hooks it into the engine. Register stores a builder under
 * the scene's name; Build then lays down the run-long helpers, a canvas with the splash and the
 * login overlay, and a controller that gets pointers to both. The login overlay and the controller
 * point at each other, so they are wired last, once both exist. A state dumper at the end reports
 * the live nodes and the session as JSON.
 */
#include "game/scenes/BootScene.h"

#include <nlohmann/json.hpp>

#include "engine/platform/SystemInfo.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "game/frontend/MainMenu.h"
#include "game/ui/PanelPalette.h"
#include "game/frontend/SceneTransitionFader.h"
#include "game/frontend/ThemeMusic.h"
#include "game/settings/Texts.h"
#include "game/store/BootController.h"
#include "game/store/StoreClientConfig.h"
#include "game/store/TapTapInitializer.h"
#include "game/store/TapTapLoginUI.h"
#include "game/store/TapTapSessionGuard.h"

namespace game {

using engine::Color;
using engine::Node;

namespace {

// The busy indicator: a ring turning once a second in real time.
class LoadingRing : public Node {
public:
    explicit LoadingRing(std::string name) : Node(std::move(name)) {}
    void Update(float) override {
        // A quarter-second frame turns the ring by 90 degrees. Unscaled time keeps it turning when
        // the game's time is slowed or stopped.
        if (GetEngine()) rotation -= 360.0f * GetEngine()->time().unscaledDeltaTime;
        // Adding a full turn leaves the picture unchanged and keeps the angle small: -365 becomes
        // -5.
        if (rotation <= -360) rotation += 360;
    }
};

const char* PhaseName(TapTapSessionState::Phase phase) {
    switch (phase) {
        case TapTapSessionState::Phase::SignedOut:
            return "SignedOut";
        case TapTapSessionState::Phase::Authenticating:
            return "Authenticating";
        case TapTapSessionState::Phase::Playing:
            return "Playing";
        case TapTapSessionState::Phase::ReturningToLogin:
            return "ReturningToLogin";
    }
    // Reached just for a value outside the four phases. With no default case above, a compiler can
    // warn when a new phase lacks a name.
    return "";
}

}  // namespace

void BootScene::Register(engine::Engine& engine, GameServices& services, StoreService& store) {
    // The name must match the one in the theme's scene list in Build.
    engine.RegisterScene("boot", [&services, &store](Node& root, engine::Engine& e) { Build(root, e, services, store); });
}

void BootScene::Build(Node& root, engine::Engine& engine, GameServices& services, StoreService& store) {
    // The fader and the initializer live for the whole run; a second boot
    // makes copies that remove themselves.
    root.AddChild(SceneTransitionFader::Create(services));
    // The menu's theme, soft from the splash on, plays on into the menu.
    auto theme = ThemeMusic::Create(services);
    theme->playOnStart = MainMenu::kTheme;
    theme->volume = MainMenu::kMusicVolume;
    theme->scenes = {"boot", "Menu"};
    root.AddChild(std::move(theme));
    // The fields are filled before AddChild, since the move leaves this pointer empty.
    auto initializer = std::make_unique<TapTapInitializer>();
    StoreClientConfig config = StoreClientConfig::Load(engine.resources(), engine::SystemInfo::DataDirectory(engine.config()));
    initializer->services = &services;
    initializer->store = &store;
    initializer->clientId = config.clientId;
    initializer->clientToken = config.clientToken;
    initializer->clientPublicKey = config.clientPublicKey;
    root.AddChild(std::move(initializer));

    Node* canvas = root.Add<Node>("Canvas");
    canvas->AddCanvas(0);

    Node* splash = canvas->Add<Node>("Splash");
    splash->SetStretch();
    splash->AddImage("Pictures/Boot/splash");
    Node* title = splash->Add<Node>("Title");
    title->SetCentered({0, 250}, {1400, 130});
    title->AddText("文明纪元", 110, Color::Hex(0xf4e9c8));
    Node* subtitle = splash->Add<Node>("Subtitle");
    // The title's foot is at 250 - 65 = 185 and this line's top at 140 + 40 = 180, so 5 units part
    // them.
    subtitle->SetCentered({0, 140}, {1400, 80});
    subtitle->AddText("Epochs", 64, Color::Hex(0xd8c9a0));

    // The login screen: dawn over the first era with the game's title in both
    // languages on its plaque (all in the picture), the button in the look of
    // the menu's items.
    auto* login = canvas->Add<TapTapLoginUI>("Login");
    // Added after the splash on the same canvas, so the login screen draws over it.
    login->SetStretch();
    login->AddImage("Pictures/Boot/login_background");
    Node* button = login->Add<Node>("LoginButton");
    button->SetCentered({0, 20}, {560, 110});
    button->AddImage("Pictures/Menu/menu_item");
    engine::Button& press = button->AddButton();
    press.highlightedColor = palette::kButtonHovered;
    press.pressedColor = palette::kButtonPressed;
    press.disabledColor = palette::kButtonDisabled;
    Node* caption = button->Add<Node>("Label");
    caption->SetStretch(56, 10, 56, 16);  // clear of the plaque's stars
    engine::Text& t = caption->AddText("TapTap 登录 / Log in", 42, palette::kTextOnDark);
    t.wrap = false;
    // The insets leave 560 - 112 = 448 by 110 - 26 = 84 units; the unwrapped caption takes a size
    // from 24 to 42 to fit them.
    t.bestFit = true;
    t.minSize = 24;
    t.maxSize = 42;
    caption->outline = std::make_unique<engine::Outline>();
    caption->outline->effectColor = Color(0, 0, 0, 0.6f);
    caption->outline->effectDistance = engine::Vec2(2, -2);
    Node* ring = login->Add<LoadingRing>("Loading");
    ring->SetCentered({0, -130}, {90, 90});
    ring->AddImage("Pictures/Boot/loading_ring").raycastTarget = false;
    // Starts hidden; the dumper below reports this node's own active flag as "busy".
    ring->SetActive(false);

    auto* boot = root.Add<BootController>();
    boot->services = &services;
    boot->splashImage = splash;
    boot->loginOverlay = login;
    login->loginButton = button;
    login->loadingIndicator = ring;
    login->bootController = boot;

    // The lambda holds plain pointers to this scene's nodes, so it may run only while they live.
    engine.SetStateDumper([boot, login, splash] {
        TapTapSessionGuard* guard = TapTapSessionGuard::Instance();
        // Stays null while no guard exists, which tells that case apart from a guard in the
        // SignedOut phase.
        nlohmann::json session = nullptr;
        if (guard)
            session = {{"phase", PhaseName(guard->State.Current)},
                       {"lastMessage", Tr(Language::Chinese, guard->LastMessage)},
                       {"blocker", guard->Blocker() != nullptr},
                       {"returnFailed", guard->ReturnFailed()}};
        // The status text may not be set yet, so it falls back to an empty string.
        return nlohmann::json{
            {"splashShown", splash->ActiveInHierarchy()},
            {"loginShown", login->ActiveInHierarchy()},
            {"leavingBoot", boot->leavingBoot},
            {"isLoggingIn", login->isLoggingIn},
            {"waitingCompliance", login->waitingCompliance},
            {"busy", login->loadingIndicator->ActiveSelf()},
            {"buttonInteractable", login->loginButton->button->interactable},
            {"status", login->statusText ? login->statusText->text->text : std::string()},
            {"storeStarted", TapTapInitializer::IsInitialized()},
            {"session", session},
        };
    });
}

}  // namespace game
