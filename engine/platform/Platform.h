#pragma once
// Everything the engine needs from the machine: events, a clock, a renderer
// to draw into, the screen and window. Two implementations: SDL (a real
// window) and headless (fixed clock, injected events, an offscreen frame).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/InputEvent.h"

struct SDL_Renderer;

namespace engine {

// How both platforms' renderers scale textures (SDL_HINT_RENDER_SCALE_QUALITY):
// linear, smooth for what is drawn at another size than its raster's.
inline constexpr char kRenderScaleQuality[] = "1";

class Platform {
public:
    virtual ~Platform() = default;

    // Appends the events that arrived since the last call.
    virtual void PollEvents(std::vector<InputEvent>& out) = 0;
    // Sleeps until an event arrives or timeoutMs passes (headless: returns at once).
    virtual void WaitForEvents(int timeoutMs) = 0;
    // Microseconds on a monotonic clock.
    virtual int64_t NowMicros() = 0;
    // Sleeps the calling thread (headless: advances nothing, returns at once).
    virtual void SleepMicros(int64_t us) = 0;
    // True when the clock is fixed and frames never wait (headless runs).
    virtual bool IsHeadless() const = 0;

    // The renderer that draws the frame; its output size is ScreenSize().
    virtual SDL_Renderer* Renderer() = 0;
    virtual void Present() = 0;
    // Writes the last drawn frame as PNG. False with a logged reason on failure.
    virtual bool SaveScreenshot(const std::string& path) = 0;

    // Drawable size in pixels.
    virtual Vec2 ScreenSize() const = 0;
    // The part of the screen free of notches and rounded corners (pixels, origin bottom left).
    virtual Rect SafeArea() const = 0;
    // The display's own resolution.
    virtual Vec2 DisplayResolution() const = 0;
    virtual void SetWindowSize(int width, int height) = 0;
    // The plain window's size in pixels (what SetWindowSize last set, or the user's resize).
    virtual Vec2 WindowSize() const = 0;
    // Full-screen window (borderless, desktop size) or a plain window.
    virtual void SetFullscreenWindow(bool fullscreen) = 0;
    virtual bool IsFullscreenWindow() const = 0;
    // True on phones and tablets.
    virtual bool IsTouchDevice() const = 0;
    // Whether the player can end the program from inside it (a browser's page is left, not quit).
    virtual bool CanQuit() const { return true; }
};

}  // namespace engine
