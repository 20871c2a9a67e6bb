/*
 * Keeps three things in step: the real window, the size and mode recorded in MenuData, and the
 * stored preferences. On desktop, InitializeDesktopDisplay sets the window from the preferences,
 * Start copies them into MenuData, and a change made there reaches the window through
 * ApplyMenuData. Elsewhere MenuData is overwritten with the engine's screen size. Of the display
 * settings only the mode is written to the preferences here, by ToggleWindowMode; the size is only
 * read.
 */
#include "game/frontend/SetScreen.h"

#include <algorithm>
#include <functional>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Engine.h"
#include "game/GameConfig.h"
#include "game/GameServices.h"
#include "game/ui/SafeAreaFitter.h"
#include "game/settings/GamePrefs.h"
#include "game/settings/MenuData.h"

namespace game {

namespace {

bool InRange(int width, int height) {
    return width >= SetScreen::kMinWidth && width <= SetScreen::kMaxWidth && height >= SetScreen::kMinHeight &&
           height <= SetScreen::kMaxHeight;
}

// Walks the tree depth first, each parent before its children, so an outer container is laid out
// before one nested in it. The starting node itself is not tested. An inactive fitter is skipped
// but its children are still walked; a destroyed child is skipped with everything below it.
void VisitFitters(engine::Node& node, const std::function<void(SafeAreaFitter&)>& visit) {
    for (const auto& child : node.Children()) {
        if (child->IsDestroyed()) continue;
        if (auto* fitter = dynamic_cast<SafeAreaFitter*>(child.get()); fitter && fitter->ActiveInHierarchy())
            visit(*fitter);
        VisitFitters(*child, visit);
    }
}

// 1 windowed, 0 full-screen window, from the stored mode (1 unless told otherwise).
int StoredWindowMode(GamePrefs& prefs) { return prefs.GetInt("window", 1) == 1 ? 1 : 0; }

}  // namespace

bool SetScreen::SupportsWindowSettings() {
    // Asked every frame: the configuration is built once (the environment is still read each time).
    static const engine::EngineConfig config = GameConfig();
    return IsDesktopPlatform(engine::SystemInfo::Kind(config));
}

bool SetScreen::IsDesktopPlatform(engine::PlatformKind kind) { return kind == engine::PlatformKind::Desktop; }

Resolution SetScreen::NativeResolution(const engine::Platform& platform) {
    engine::Vec2 display = platform.DisplayResolution();
    // The cast drops fractions, and the floor of 1 keeps a display reported as 0 from giving an
    // empty size.
    return {std::max(1, static_cast<int>(display.x)), std::max(1, static_cast<int>(display.y))};
}

// A side equal to the display's still fits; only the exact pair is left out. On a 1920 x 1080
// display, the presets 1280 x 720, 1920 x 1080 and 2560 x 1440 leave 1280 x 720.
std::vector<Resolution> SetScreen::FittingSizes(const std::vector<Resolution>& presets, Resolution display) {
    std::vector<Resolution> fitting;
    for (const Resolution& size : presets)
        if (size.width <= display.width && size.height <= display.height && !(size == display))
            fitting.push_back(size);
    return fitting;
}

Resolution SetScreen::ValidResolution(int width, int height, Resolution fallback) {
    return InRange(width, height) ? Resolution{width, height} : fallback;
}

Resolution SetScreen::SavedResolution(const engine::Platform& platform, GamePrefs& prefs) {
    Resolution native = NativeResolution(platform);
    Resolution fallback{std::min(native.width, kFallbackMaxWidth), std::min(native.height, kFallbackMaxHeight)};
    // A missing key reads as 0, which is below both minimums, so a half-stored size also takes the
    // fallback. A 2560 x 1440 display then gives 1920 x 1080, and a 1366 x 768 one keeps its own
    // size.
    return ValidResolution(prefs.GetInt("wide", 0), prefs.GetInt("hight", 0), fallback);
}

void SetScreen::InitializeDesktopDisplay(engine::Platform& platform, MenuData& menu, GamePrefs& prefs) {
    if (!SupportsWindowSettings()) return;
    Resolution size = SavedResolution(platform, prefs);
    int window = StoredWindowMode(prefs);
    ApplyDesktopResolution(platform, size, window);
    menu.wide = size.width;
    menu.high = size.height;
    menu.window = window == 1 ? 1 : 0;
}

void SetScreen::ApplyDesktopResolution(engine::Platform& platform, Resolution size, int window) {
    // The plain window's size first: a full-screen window comes back to it.
    platform.SetWindowSize(size.width, size.height);
    platform.SetFullscreenWindow(window != 1);
}

void SetScreen::UpdateDeviceSize(const engine::Engine& engine, MenuData& menu) {
    engine::Vec2 screen = engine.ScreenSize();
    menu.wide = std::max(1, static_cast<int>(screen.x));
    menu.high = std::max(1, static_cast<int>(screen.y));
    menu.window = 0;
}

void SetScreen::ApplyMenuData(engine::Engine& engine, MenuData& menu) {
    if (SupportsWindowSettings()) {
        // Unlike in SavedResolution, the display's size is taken uncapped, and it is written back
        // to menu so that the record matches the window.
        if (!InRange(menu.wide, menu.high)) {
            Resolution native = NativeResolution(engine.GetPlatform());
            menu.wide = native.width;
            menu.high = native.height;
        }
        ApplyDesktopResolution(engine.GetPlatform(), {menu.wide, menu.high}, menu.window);
    } else {
        UpdateDeviceSize(engine, menu);
    }
    RefreshLayouts(engine);
}

void SetScreen::ToggleWindowMode(engine::Engine& engine, MenuData& menu, GamePrefs& prefs) {
    if (!SupportsWindowSettings()) return;
    // Any value but 1 counts as full screen, so a toggle from it gives a window.
    menu.window = menu.window == 1 ? 0 : 1;
    ApplyMenuData(engine, menu);
    // Stored at once, so that the next scene start reads back the mode in use.
    prefs.SetInt("window", menu.window);
    engine::Log::Info(std::string("[SetScreen] ") + (menu.window == 1 ? "Window" : "Full screen"));
}

void SetScreen::RefreshLayouts(engine::Engine& engine) {
    VisitFitters(engine.SceneRoot(), [](SafeAreaFitter& f) { f.Apply(); });
    VisitFitters(engine.PersistentRoot(), [](SafeAreaFitter& f) { f.Apply(); });
    engine.ForceRedraw();
}

MenuData& SetScreen::Menu() {
    // Resolved on first use and then kept: services assigned after that no longer change which
    // record is used.
    if (!menuData) menuData = services ? &services->menuData : &MenuData::Shared();
    return *menuData;
}

void SetScreen::RetSetResolution() {
    if (!GetEngine()) return;
    Resolution native = NativeResolution(GetEngine()->GetPlatform());
    Menu().wide = native.width;
    Menu().high = native.height;
}

void SetScreen::ChangeResolution() {
    if (GetEngine()) ApplyMenuData(*GetEngine(), Menu());
}

void SetScreen::SetMainMenu() {
    if (GetEngine()) RefreshLayouts(*GetEngine());
}

void SetScreen::SetBattle() {
    if (GetEngine()) RefreshLayouts(*GetEngine());
}

void SetScreen::Start() {
    if (!GetEngine()) return;
    if (!services) {
        engine::Log::Error("[SetScreen] No game services given; the screen is left as it is.");
        return;
    }
    MenuData& menu = Menu();
    if (SupportsWindowSettings()) {
        // Only the record is filled here; the window itself is not resized. A size changed in menu
        // but not stored is replaced by the stored one.
        Resolution size = SavedResolution(GetEngine()->GetPlatform(), services->prefs);
        menu.wide = size.width;
        menu.high = size.height;
        // Only 1 opens a plain window (see InitializeDesktopDisplay): any other stored
        // value is a full-screen window, and the record must say so too.
        menu.window = StoredWindowMode(services->prefs);
    } else {
        UpdateDeviceSize(*GetEngine(), menu);
    }
    // From now on the game has been started once: the language stays as chosen.
    menu.firstOpen = 1;
    services->prefs.SetInt("firstOpen", 1);
    RefreshLayouts(*GetEngine());
}

void SetScreen::Update(float) {
    // Repeated each frame because the screen can change size while the game runs, as on rotation;
    // this refreshes the record only and lays nothing out.
    if (GetEngine() && !SupportsWindowSettings()) UpdateDeviceSize(*GetEngine(), Menu());
}

}  // namespace game
