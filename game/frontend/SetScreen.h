#pragma once
// The screen controller: on desktop systems it opens the window at the stored
// size and mode, copies them into MenuData when a scene starts and applies
// what the settings panel changes; on touch devices it only follows the
// device's screen. Whenever the size changes it lays every safe-area
// container out again. Its start also marks the game as started once.
#include <vector>

#include "engine/platform/SystemInfo.h"
#include "engine/scene/Node.h"

namespace engine {
class Engine;
class Platform;
}  // namespace engine

namespace game {

class GameServices;
class GamePrefs;
class MenuData;
class World;

// A window or screen size in pixels.
struct Resolution {
    int width = 0;
    int height = 0;
    bool operator==(const Resolution&) const = default;
};

class SetScreen : public engine::Node {
public:
    // Window sizes a desktop accepts, both bounds inclusive.
    static constexpr int kMinWidth = 320;
    static constexpr int kMaxWidth = 16384;
    static constexpr int kMinHeight = 240;
    static constexpr int kMaxHeight = 16384;
    // Without a stored size the window takes the display, but never more than
    // the reference frame every layout is drawn in.
    static constexpr int kFallbackMaxWidth = 1920;
    static constexpr int kFallbackMaxHeight = 1080;

    explicit SetScreen(std::string name = "SetScreen") : Node(std::move(name)) {}

    World* world = nullptr;
    GameServices* services = nullptr;  // the run's services; required
    MenuData* menuData = nullptr;      // live size and mode in wide, high and window; services->menuData if unset
    bool inMenu = false;

    // True on the desktop systems, where the window's size and mode can be chosen.
    static bool SupportsWindowSettings();
    static bool IsDesktopPlatform(engine::PlatformKind kind);
    // The display's own resolution (not the window's), each side at least 1.
    static Resolution NativeResolution(const engine::Platform& platform);
    // The sizes of presets, in their order, that a window can take on a display
    // of that size: no side larger than the display's, and not the display's
    // own size, which the settings list apart as the native entry.
    static std::vector<Resolution> FittingSizes(const std::vector<Resolution>& presets, Resolution display);
    // (width, height) when both lie in the accepted ranges, else fallback.
    static Resolution ValidResolution(int width, int height, Resolution fallback);
    // The stored size, or the display capped at 1920 x 1080 when none is valid.
    static Resolution SavedResolution(const engine::Platform& platform, GamePrefs& prefs);
    // Application start, before the first scene: the window takes the stored size
    // and mode (desktop only), and menu mirrors them.
    static void InitializeDesktopDisplay(engine::Platform& platform, MenuData& menu, GamePrefs& prefs);
    // Sets the window to size, windowed when window is 1, else a full-screen window.
    static void ApplyDesktopResolution(engine::Platform& platform, Resolution size, int window);
    // Applies MenuData's size and mode to the window (desktop) or follows the
    // device (touch), then lays the layouts out again.
    static void ApplyMenuData(engine::Engine& engine, MenuData& menu);
    // Switches between a window and a full-screen window and stores the mode at
    // once (F11, Alt+Enter and the settings' mode button); nothing on touch devices.
    static void ToggleWindowMode(engine::Engine& engine, MenuData& menu, GamePrefs& prefs);
    // Every safe-area container of the scene and of the persistent objects lays itself out again.
    static void RefreshLayouts(engine::Engine& engine);

    // The settings panel's native entry: MenuData takes the display's resolution.
    void RetSetResolution();
    // Applies MenuData to the window; a size out of range becomes the display's own.
    void ChangeResolution();
    void SetMainMenu();
    void SetBattle();

    void Start() override;
    void Update(float deltaTime) override;

private:
    MenuData& Menu();
    static void UpdateDeviceSize(const engine::Engine& engine, MenuData& menu);
};

}  // namespace game
