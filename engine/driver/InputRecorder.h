#pragma once
// Records a session for replay: a platform that passes everything through to
// the real one and writes what the engine takes from it — each frame's input
// events and the time since the frame before — as a headless script (the
// seed, the sizes of the screen, the display and the window, and the first
// scene at the top, then one "frame"
// step a line). `epochs --headless --script FILE` replays it frame for frame.
// The file is written as the session goes and closed by Finish().
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"

namespace engine {

class InputRecorder : public Platform {
public:
    // Records what inner delivers; nothing is written before Start().
    explicit InputRecorder(Platform& inner) : inner_(inner) {}
    ~InputRecorder() override;

    // Opens path and writes the top: seed, the sizes of the screen, the display and the window
    // now, the scene loaded before the first frame. False with error set when the file cannot be written.
    bool Start(const std::string& path, uint64_t seed, const std::string& firstScene, std::string& error);
    // Closes the script; false when anything could not be written.
    bool Finish();
    // Frames written so far.
    int64_t Frames() const { return frames_; }

    void PollEvents(std::vector<InputEvent>& out) override;
    // The clock read that starts a frame is the one the frame's duration is measured by.
    int64_t NowMicros() override;
    void WaitForEvents(int timeoutMs) override { inner_.WaitForEvents(timeoutMs); }
    void SleepMicros(int64_t us) override { inner_.SleepMicros(us); }
    bool IsHeadless() const override { return inner_.IsHeadless(); }
    SDL_Renderer* Renderer() override { return inner_.Renderer(); }
    void Present() override { inner_.Present(); }
    bool SaveScreenshot(const std::string& path) override { return inner_.SaveScreenshot(path); }
    Vec2 ScreenSize() const override { return inner_.ScreenSize(); }
    Rect SafeArea() const override { return inner_.SafeArea(); }
    Vec2 DisplayResolution() const override { return inner_.DisplayResolution(); }
    void SetWindowSize(int width, int height) override { inner_.SetWindowSize(width, height); }
    Vec2 WindowSize() const override { return inner_.WindowSize(); }
    void SetFullscreenWindow(bool fullscreen) override { inner_.SetFullscreenWindow(fullscreen); }
    bool IsFullscreenWindow() const override { return inner_.IsFullscreenWindow(); }
    bool IsTouchDevice() const override { return inner_.IsTouchDevice(); }
    bool CanQuit() const override { return inner_.CanQuit(); }

private:
    Platform& inner_;
    std::ofstream out_;
    bool open_ = false;
    int64_t lastNow_ = 0;
    int64_t lastFrame_ = -1;  // the clock at the start of the frame before; -1 before the first
    int64_t frames_ = 0;
};

}  // namespace engine
