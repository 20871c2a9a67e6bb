#pragma once
// The machine without a window: a fixed clock that moves only when told,
// events injected by a script or a test, and an offscreen frame drawn by
// SDL's software renderer that can be saved as PNG. Same seed and same
// script give the same frames.
#include <cstdint>
#include <vector>

#include "engine/platform/Platform.h"

struct SDL_Surface;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class HeadlessPlatform : public Platform {
public:
    // One frame of the fixed clock: 50 frames a second, one fixed step each.
    static constexpr int64_t kFrameUs = 20000;

    // An offscreen frame of width x height pixels; the display starts at the same size.
    HeadlessPlatform(int width, int height);
    ~HeadlessPlatform() override;

    // Queues an event for the next frame.
    void Inject(const InputEvent& event) { queued_.push_back(event); }
    // Moves the fixed clock forward.
    void Advance(int64_t us) { clock_ += us; }
    void SetSafeArea(Rect area) { safeArea_ = area; hasSafeArea_ = true; }
    void SetTouchDevice(bool touch) { touch_ = touch; }
    // Resizes the offscreen frame (a window resize on a desktop); the renderer
    // and the textures made with it stay, as a window's do.
    void Resize(int width, int height);
    // The display the run pretends to have; the frame's size unless told.
    void SetDisplayResolution(Vec2 size) { display_ = size; }
    // The window size last asked for (the frame itself keeps its size).
    Vec2 WindowSize() const override { return window_; }

    void PollEvents(std::vector<InputEvent>& out) override;
    void WaitForEvents(int) override {}
    int64_t NowMicros() override { return clock_; }
    void SleepMicros(int64_t) override {}
    bool IsHeadless() const override { return true; }
    SDL_Renderer* Renderer() override { return renderer_; }
    void Present() override { unread_ = true; }
    bool SaveScreenshot(const std::string& path) override;
    Vec2 ScreenSize() const override { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    Rect SafeArea() const override;
    Vec2 DisplayResolution() const override { return display_; }
    void SetWindowSize(int width, int height) override;
    void SetFullscreenWindow(bool fullscreen) override { fullscreen_ = fullscreen; }
    bool IsFullscreenWindow() const override { return fullscreen_; }
    bool IsTouchDevice() const override { return touch_; }
    // The frame as last presented (read back from the renderer); null when none could be made.
    SDL_Surface* Frame();

private:
    // A cleared target texture of the frame's size, drawn into from now on.
    void MakeFrame();

    int width_, height_;
    SDL_Surface* host_ = nullptr;     // what the renderer was made over
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* target_ = nullptr;   // the frame the renderer draws into
    SDL_Surface* surface_ = nullptr;  // the frame read back
    bool unread_ = true;              // presented since surface_ was read back
    int64_t clock_ = 0;
    std::vector<InputEvent> queued_;
    Rect safeArea_;
    bool hasSafeArea_ = false;
    bool fullscreen_ = false;
    bool touch_ = false;
    Vec2 display_;
    Vec2 window_;
};

}  // namespace engine
