#pragma once
// The real machine through SDL2: a resizable window, its renderer, mouse,
// touch, keyboard, game-controller and window events. Mouse and touch stay
// apart (SDL's synthetic mouse-from-touch events are switched off) so that
// each finger is its own pointer. Game controllers are SDL's GameController
// devices (the mappings SDL ships and SDL_GAMECONTROLLERCONFIG), opened as
// they are plugged in and closed as they are pulled out.
#include <map>
#include <string>

#include "engine/platform/Platform.h"

struct SDL_Window;
struct SDL_Renderer;
struct _SDL_GameController;

namespace engine {

struct SdlPlatformConfig {
    // The window's size in pixels (the application chooses it).
    int width = 0;
    int height = 0;
    bool fullscreenWindow = false;
    // "auto" (accelerated when a GPU device exists), "accelerated" or "software".
    std::string renderer = "auto";
    // An environment variable that, when set, replaces renderer (empty: none).
    std::string rendererVariable;
    std::string title;
    // The desktop id (the desktop entry's name without ".desktop"): the
    // window's class on X11 and its app id on Wayland, so that docks and task
    // bars find the entry's name and icon. Empty: SDL's own choice.
    std::string appId;
    // An SVG drawing for the window's icon (empty: none).
    std::string iconFile;
};

class SdlPlatform : public Platform {
public:
    SdlPlatform() = default;
    ~SdlPlatform() override;
    // Opens the window; false with error set when SDL cannot.
    bool Open(const SdlPlatformConfig& config, std::string& error);
    // A message box with an error, over no window: for a start that fails
    // before or while the window opens. False when none can be shown (no display).
    static bool ShowErrorBox(const std::string& title, const std::string& message);
    // Which renderer was chosen ("software" or the driver's name).
    const std::string& RendererName() const { return rendererName_; }

    void PollEvents(std::vector<InputEvent>& out) override;
    void WaitForEvents(int timeoutMs) override;
    int64_t NowMicros() override;
    void SleepMicros(int64_t us) override;
    bool IsHeadless() const override { return false; }
    SDL_Renderer* Renderer() override { return renderer_; }
    void Present() override;
    bool SaveScreenshot(const std::string& path) override;
    Vec2 ScreenSize() const override;
    Rect SafeArea() const override;
    Vec2 DisplayResolution() const override;
    void SetWindowSize(int width, int height) override;
    Vec2 WindowSize() const override;
    void SetFullscreenWindow(bool fullscreen) override;
    bool IsFullscreenWindow() const override;
    bool IsTouchDevice() const override;
    bool CanQuit() const override;

private:
    int FingerId(int64_t touchId, int64_t fingerId, bool create);
    void Translate(const void* sdlEvent, std::vector<InputEvent>& out);
    // Starts SDL's game-controller subsystem; without it the game plays on without controllers.
    void StartControllers();
    // A controller plugged in (SDL's device index) or pulled out (its instance id).
    bool OpenController(int deviceIndex, int& instance);
    bool CloseController(int instance);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::string rendererName_;
    std::map<std::pair<int64_t, int64_t>, int> fingers_;
    bool waited_ = false;
    std::vector<InputEvent> waitedEvents_;
    bool controllersStarted_ = false;
    std::map<int, _SDL_GameController*> controllers_;  // by SDL's instance id
};

}  // namespace engine
