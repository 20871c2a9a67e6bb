/*
 * Runs the engine on a real SDL2 window: Open settles hints, renderer and window, and SDL's events
 * then become the engine's own InputEvents. Translate is the one path for them, called from
 * PollEvents and from WaitForEvents, which parks its event in waitedEvents_ for the next poll.
 * Translate also keeps fingers_ and controllers_ in step with what was reported, so events must
 * pass through it in order. Positions leave in drawable pixels with y up, while window sizes stay
 * in SDL's window units. Open must succeed before events are polled or frames presented; the
 * destructor takes things down in reverse order.
 */
#include "engine/platform/sdl/SdlPlatform.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/sdl/StartupNotification.h"

namespace engine {
namespace {

// SDL's key codes stop here: the engine sees its own.
KeyCode FromSdlKey(SDL_Keycode key) {
    // Letters, digits and F1 to F12 are mapped by offset: SDLK_c is 2 past SDLK_a and so becomes
    // KeyCode::A + 2. This holds only while the KeyCode enumerators of each range stay consecutive
    // and in SDL's order.
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Digit0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_INSERT: return KeyCode::Insert;
        case SDLK_HOME: return KeyCode::Home;
        case SDLK_END: return KeyCode::End;
        case SDLK_PAGEUP: return KeyCode::PageUp;
        case SDLK_PAGEDOWN: return KeyCode::PageDown;
        case SDLK_LEFT: return KeyCode::Left;
        case SDLK_RIGHT: return KeyCode::Right;
        case SDLK_UP: return KeyCode::Up;
        case SDLK_DOWN: return KeyCode::Down;
        case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
        // Keys without an engine code still reach the engine, as Unknown: Translate does not drop
        // them as it drops unknown controller buttons.
        default: return KeyCode::Unknown;
    }
}

ControllerButton FromSdlButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return ControllerButton::A;
        case SDL_CONTROLLER_BUTTON_B: return ControllerButton::B;
        case SDL_CONTROLLER_BUTTON_X: return ControllerButton::X;
        case SDL_CONTROLLER_BUTTON_Y: return ControllerButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK: return ControllerButton::Back;
        case SDL_CONTROLLER_BUTTON_GUIDE: return ControllerButton::Guide;
        case SDL_CONTROLLER_BUTTON_START: return ControllerButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return ControllerButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return ControllerButton::RightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return ControllerButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return ControllerButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return ControllerButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return ControllerButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return ControllerButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return ControllerButton::DpadRight;
        default: return ControllerButton::Unknown;
    }
}

// SDL's axes run from -32768 to 32767 with a stick's y pointing down; the
// engine's from -1 to 1 with y up, as on the screen.
void FromSdlAxis(Uint8 axis, Sint16 value, InputEvent& ev) {
    // Dividing by 32767 makes the positive end exactly 1; -32768 would then give slightly less
    // than -1, so it is clamped. A left stick pushed fully up reads -32768, becomes -1 here and 1
    // after the flip below. Triggers rest at 0 and are not flipped, so they run from 0 to 1.
    float v = value < -32767 ? -1.0f : static_cast<float>(value) / 32767.0f;
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: ev.axis = ControllerAxis::LeftX; break;
        case SDL_CONTROLLER_AXIS_LEFTY: ev.axis = ControllerAxis::LeftY; v = -v; break;
        case SDL_CONTROLLER_AXIS_RIGHTX: ev.axis = ControllerAxis::RightX; break;
        case SDL_CONTROLLER_AXIS_RIGHTY: ev.axis = ControllerAxis::RightY; v = -v; break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: ev.axis = ControllerAxis::LeftTrigger; break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: ev.axis = ControllerAxis::RightTrigger; break;
        default: ev.axis = ControllerAxis::Unknown; break;
    }
    ev.axisValue = v;
}

// SDL's masks cover the left and the right key of a pair, so either Shift sets kModShift. Other
// bits, such as Caps Lock and Num Lock, are left out.
int FromSdlModifiers(Uint16 mod) {
    int out = 0;
    if (mod & KMOD_SHIFT) out |= kModShift;
    if (mod & KMOD_CTRL) out |= kModCtrl;
    if (mod & KMOD_ALT) out |= kModAlt;
    return out;
}

}  // namespace
namespace {

// Window managers ask for an icon of 48 x 48 pixels, the size docks and
// switchers show; they scale it for other sizes.
constexpr int kWindowIconSide = 48;

void SetWindowIcon(SDL_Window* window, const std::string& file) {
    SDL_RWops* in = SDL_RWFromFile(file.c_str(), "rb");
    SDL_Surface* icon = in ? IMG_LoadSizedSVG_RW(in, kWindowIconSide, kWindowIconSide) : nullptr;
    // The SVG loader leaves the stream open, so it is closed here whether or not the drawing could
    // be read.
    if (in) SDL_RWclose(in);
    if (!icon) {
        Log::Warning("[Window] no window icon from " + file + ": " + SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(window, icon);
    // SDL keeps its own copy of the icon, so the surface is still ours to free.
    SDL_FreeSurface(icon);
}

bool HasGpuDevice() {
    std::error_code ec;
    // With the error code overload a missing /dev/dri gives an empty range instead of an
    // exception, which ends as "no GPU". The test is for a prefix: "renderD128" counts, "card0"
    // does not, since a card node alone does not show that anything can render.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
}

}  // namespace

// Order matters: controllers are closed while their subsystem still runs, and the renderer goes
// before the window it draws to. The null checks let this clean up after an Open that failed
// halfway, which leaves its partial state for the destructor.
SdlPlatform::~SdlPlatform() {
    for (auto& [instance, controller] : controllers_) SDL_GameControllerClose(controller);
    controllers_.clear();
    if (controllersStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Hints and environment variables come first because SDL reads them when the video driver, window
// or renderer is made; set later, they would miss this window. On failure error is filled in and
// whatever was already made stays in the members until destruction.
bool SdlPlatform::Open(const SdlPlatformConfig& config, std::string& error) {
    // Touches are pointers of their own; no mouse events made up from them.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The opposite direction is off too, or a click could arrive both as a mouse button and as a
    // finger.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, kRenderScaleQuality);
    std::string mode = config.renderer;
    if (!config.rendererVariable.empty()) {
        // A variable that is set but empty counts as not set, so the configured renderer stays.
        if (const char* env = std::getenv(config.rendererVariable.c_str()); env && *env) mode = env;
    }
    // Only "auto" looks for a GPU. Any string other than "software" and "auto" asks for the
    // accelerated renderer, even on a machine where no render node was found.
    bool software = mode == "software" || (mode == "auto" && !HasGpuDevice());
    if (software) {
        // Without a GPU, presenting the software frame through OpenGL (llvmpipe)
        // costs more time and memory than blitting it straight to the window.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    if (!config.appId.empty()) {
        // Read by SDL's X11 and Wayland drivers when the window is made. A
        // value the player set in the environment is kept.
        for (const char* name : {"SDL_VIDEO_X11_WMCLASS", "SDL_VIDEO_WAYLAND_WMCLASS"}) {
            // The name is given both as a hint and as an environment variable, so it is found
            // whichever of the two the driver looks up. The final 0 tells setenv not to overwrite.
            SDL_SetHint(name, config.appId.c_str());
            setenv(name, config.appId.c_str(), 0);
        }
    }
    // Taken out of the environment before SDL starts and held until the window is up, since
    // Complete needs both the id and the window.
    const std::string startupId = StartupNotification::TakeStartupId();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("SDL video could not start: ") + SDL_GetError();
        return false;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.fullscreenWindow) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                               config.height, flags);
    if (!window_) {
        error = std::string("The window could not be opened: ") + SDL_GetError();
        return false;
    }
    if (!config.iconFile.empty()) SetWindowIcon(window_, config.iconFile);
    renderer_ = SDL_CreateRenderer(window_, -1, software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED);
    // An accelerated renderer can fail even where a GPU device exists, so software is the second
    // try. If software was asked for in the first place, a repeat would gain nothing.
    if (!renderer_ && !software) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        error = std::string("No renderer for the window: ") + SDL_GetError();
        return false;
    }
    SDL_RendererInfo info;
    // Asked of SDL rather than derived from the mode, so that after the fallback above the name
    // tells what is really in use.
    if (SDL_GetRendererInfo(renderer_, &info) == 0) rendererName_ = info.name;
    // Applies to fills and lines; textures carry a blend mode of their own.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_StartTextInput();
    // Leaves text input off, so SDL sends no text events; Translate has no case for them.
    SDL_StopTextInput();
    // Returns nothing on purpose: a failure is logged there and does not fail Open. Controllers
    // already plugged in arrive later, as added events in the first poll.
    StartControllers();
    // The window is up: the launcher's busy cursor can stop.
    StartupNotification::Complete(window_, startupId);
    return true;
}

// Needs no open platform: SDL can show a simple message box before it has been initialised, and
// the null parent ties it to no window.
bool SdlPlatform::ShowErrorBox(const std::string& title, const std::string& message) {
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr) == 0) return true;
    Log::Warning(std::string("[Window] no message box: ") + SDL_GetError());
    return false;
}

void SdlPlatform::StartControllers() {
    // SDL reads SDL_GAMECONTROLLERCONFIG itself here, and reports every
    // controller already plugged in as an added device.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning(std::string("[Input] no game controllers: ") + SDL_GetError());
        return;
    }
    // Remembered so that the destructor gives the subsystem back only if it was really started.
    controllersStarted_ = true;
}

// A device index is good only for opening, as it shifts when devices come and go; the instance id
// stays the same while the controller is connected and is what later events carry. That is why
// controllers_ is keyed by it. The id is written to instance even when the result is false.
bool SdlPlatform::OpenController(int deviceIndex, int& instance) {
    instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (instance < 0 || controllers_.count(instance)) return false;  // reported twice
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    // No entry is made on failure, so the later removal finds nothing and the engine never hears
    // of a controller leaving that it was not told about.
    if (!controller) {
        Log::Warning(std::string("[Input] a game controller could not be opened: ") + SDL_GetError());
        return false;
    }
    controllers_[instance] = controller;
    const char* name = SDL_GameControllerName(controller);
    Log::Info(std::string("[Input] game controller connected: ") + (name ? name : "(no name)"));
    return true;
}

// False for an id that was never opened or is already closed, which lets Translate drop the event.
bool SdlPlatform::CloseController(int instance) {
    auto it = controllers_.find(instance);
    if (it == controllers_.end()) return false;
    SDL_GameControllerClose(it->second);
    controllers_.erase(it);
    Log::Info("[Input] game controller disconnected");
    return true;
}

// Turns SDL's pair of touch device and finger, whose numbers can be large and arbitrary, into a
// small id that stays the same until the finger lifts. The device is part of the key because two
// touch screens may use the same finger number.
int SdlPlatform::FingerId(int64_t touchId, int64_t fingerId, bool create) {
    auto key = std::make_pair(touchId, fingerId);
    auto it = fingers_.find(key);
    if (it != fingers_.end()) return it->second;
    // Marks a finger whose press was not seen; real ids start at 0, so -100 cannot be one of them.
    if (!create) return -100;
    // The lowest id not in use, as touch screens number their fingers.
    int id = 0;
    // Tries 0, 1, 2 and so on against every id in use. With ids 0 and 2 held, 0 is taken and 1 is
    // free, so the new finger gets 1. The break leaves before ++id, so id is still the free one.
    for (bool taken = true; taken; ++id) {
        taken = false;
        for (auto& [k, v] : fingers_)
            if (v == id) taken = true;
        if (!taken) break;
    }
    fingers_[key] = id;
    return id;
}

// Adds at most one engine event for each SDL event. Cases fill in ev and push it last, so a plain
// break drops the event without a trace in out.
void SdlPlatform::Translate(const void* raw, std::vector<InputEvent>& out) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
    Vec2 size = ScreenSize();
    int winW = 1, winH = 1;
    SDL_GetWindowSize(window_, &winW, &winH);
    // Window coordinates (top left, points) to drawable pixels (bottom left).
    auto toScreen = [&](float x, float y) {
        // The two sizes differ on high-density displays. With a window of 800 x 600 and a drawable
        // of 1600 x 1200, both scales are 2 and a click at (100, 50) becomes (200, 1200 - 100) =
        // (200, 1100). The checks avoid dividing by a zero window size.
        float sx = winW > 0 ? size.x / winW : 1, sy = winH > 0 ? size.y / winH : 1;
        return Vec2(x * sx, size.y - y * sy);
    };
    InputEvent ev;
    switch (e.type) {
        case SDL_QUIT: ev.type = InputEventType::Quit; out.push_back(ev); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            ev.type = e.type == SDL_KEYDOWN ? InputEventType::KeyDown : InputEventType::KeyUp;
            ev.key = FromSdlKey(e.key.keysym.sym);
            ev.modifiers = FromSdlModifiers(e.key.keysym.mod);
            ev.repeat = e.key.repeat != 0;
            out.push_back(ev);
            break;
        case SDL_MOUSEMOTION:
            // Drops mouse events SDL made up from touches, should any arrive despite the hint; the
            // finger events already cover them.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            ev.type = InputEventType::MouseMove;
            ev.position = toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            out.push_back(ev);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            ev.type = e.type == SDL_MOUSEBUTTONDOWN ? InputEventType::MouseDown : InputEventType::MouseUp;
            // Left is 0, right is 1, and everything else, the middle and the side buttons alike,
            // is 2.
            ev.button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
            ev.position = toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            out.push_back(ev);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are fractions of the window.
            Vec2 p{e.tfinger.x * size.x, size.y - e.tfinger.y * size.y};
            // Only a press may hand out an id. A move or lift of an unknown finger is skipped, so
            // the engine sees no touch that lacks its TouchDown.
            int id = FingerId(e.tfinger.touchId, e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id == -100) break;
            ev.fingerId = id;
            ev.position = p;
            ev.type = e.type == SDL_FINGERDOWN   ? InputEventType::TouchDown
                      : e.type == SDL_FINGERUP ? InputEventType::TouchUp
                                               : InputEventType::TouchMove;
            // The id was copied into ev above, so the entry can go now. The next finger down may
            // reuse the number at once.
            if (e.type == SDL_FINGERUP) fingers_.erase({e.tfinger.touchId, e.tfinger.fingerId});
            out.push_back(ev);
            break;
        }
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST: ev.type = InputEventType::FocusLost; out.push_back(ev); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: ev.type = InputEventType::FocusGained; out.push_back(ev); break;
                // A window that was only uncovered is reported as resized too, so the receiver
                // must not take this event as proof that the size changed. It carries no size;
                // ScreenSize has the current one.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_EXPOSED:
                    ev.type = InputEventType::WindowResized;
                    out.push_back(ev);
                    break;
                default: break;
            }
            break;
        case SDL_CONTROLLERDEVICEADDED: {
            int instance = -1;
            // Here which is a device index, while in the removal below it is an instance id. The
            // engine gets the instance id in both, so that the two can be matched.
            if (!OpenController(e.cdevice.which, instance)) break;
            ev.type = InputEventType::ControllerAdded;
            ev.controller = instance;
            out.push_back(ev);
            break;
        }
        case SDL_CONTROLLERDEVICEREMOVED:
            if (!CloseController(e.cdevice.which)) break;
            ev.type = InputEventType::ControllerRemoved;
            ev.controller = e.cdevice.which;
            out.push_back(ev);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            ev.type = e.type == SDL_CONTROLLERBUTTONDOWN ? InputEventType::ControllerButtonDown
                                                         : InputEventType::ControllerButtonUp;
            ev.controller = e.cbutton.which;
            ev.padButton = FromSdlButton(e.cbutton.button);
            // Buttons the engine has no name for, such as paddles, would be indistinguishable from
            // each other, so they are dropped.
            if (ev.padButton == ControllerButton::Unknown) break;
            out.push_back(ev);
            break;
        case SDL_CONTROLLERAXISMOTION:
            ev.type = InputEventType::ControllerAxisMotion;
            ev.controller = e.caxis.which;
            FromSdlAxis(e.caxis.axis, e.caxis.value, ev);
            if (ev.axis == ControllerAxis::Unknown) break;
            out.push_back(ev);
            break;
        case SDL_APP_WILLENTERBACKGROUND: ev.type = InputEventType::Paused; out.push_back(ev); break;
        case SDL_APP_DIDENTERFOREGROUND: ev.type = InputEventType::Resumed; out.push_back(ev); break;
        default: break;
    }
}

// Appends to out without clearing it. Waited events go first because they left SDL's queue before
// anything still in it; otherwise a release could overtake its press.
void SdlPlatform::PollEvents(std::vector<InputEvent>& out) {
    if (!waitedEvents_.empty()) {
        out.insert(out.end(), waitedEvents_.begin(), waitedEvents_.end());
        waitedEvents_.clear();
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) Translate(&e, out);
}

// Waiting takes the event off SDL's queue, so it has to be kept for the next PollEvents or it
// would be lost. It is translated at once, which means finger ids and controllers may already
// change here.
void SdlPlatform::WaitForEvents(int timeoutMs) {
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, timeoutMs)) Translate(&e, waitedEvents_);
}

int64_t SdlPlatform::NowMicros() {
    static const Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 ticks = SDL_GetPerformanceCounter();
    // Whole seconds and the remainder are converted apart, because ticks * 1000000 would overflow
    // 64 bits after about five hours on a counter of 1 GHz. At 10,000,000 ticks a second,
    // 25,000,000 ticks give 2 * 1000000 + 5,000,000 * 1000000 / 10,000,000 = 2,500,000.
    return static_cast<int64_t>(ticks / frequency * 1000000 + (ticks % frequency) * 1000000 / frequency);
}

void SdlPlatform::SleepMicros(int64_t us) {
    // Rounded up to SDL's whole milliseconds, so a short wait does not become none: 1 gives 1 ms,
    // 1000 gives 1 ms and 16667 gives 17 ms. Zero or less returns at once, where the cast to
    // unsigned would make a negative value a huge delay.
    if (us > 0) SDL_Delay(static_cast<Uint32>((us + 999) / 1000));
}

void SdlPlatform::Present() { SDL_RenderPresent(renderer_); }

// Call it after drawing and before Present: SDL does not promise what the back buffer holds once
// it has been presented.
bool SdlPlatform::SaveScreenshot(const std::string& path) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return false;
    // The && keeps a PNG from being written when the pixels could not be read.
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) == 0 &&
              IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) Log::Error("[Engine] Screenshot " + path + " failed: " + SDL_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

// In drawable pixels, unlike WindowSize, and the size that Translate scales positions to. Without
// a renderer it is 0 x 0.
Vec2 SdlPlatform::ScreenSize() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Rect SdlPlatform::SafeArea() const {
    Vec2 s = ScreenSize();
    return {0, 0, s.x, s.y};
}

Vec2 SdlPlatform::DisplayResolution() const {
    SDL_DisplayMode mode;
    // SDL answers with a negative index when it cannot tell the display; the first display stands
    // in then, as it does before there is a window.
    int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    if (SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, &mode) != 0) return ScreenSize();
    return {static_cast<float>(mode.w), static_cast<float>(mode.h)};
}

void SdlPlatform::SetWindowSize(int width, int height) {
    if (!window_ || width <= 0 || height <= 0) return;
    // Full screen is left first, since the new size would not show while the window covers the
    // desktop.
    if (IsFullscreenWindow()) SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowSize(window_, width, height);
    // Centred again because a resize keeps the top left corner in place, and a larger window could
    // run off the screen.
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

Vec2 SdlPlatform::WindowSize() const {
    int w = 0, h = 0;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlPlatform::SetFullscreenWindow(bool fullscreen) {
    if (window_) SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool SdlPlatform::IsFullscreenWindow() const {
    // SDL_WINDOW_FULLSCREEN_DESKTOP is more than one bit and contains the SDL_WINDOW_FULLSCREEN
    // bit. Comparing with the whole mask keeps an exclusive full screen from being taken for this
    // one.
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

bool SdlPlatform::CanQuit() const {
#ifdef __EMSCRIPTEN__
    // In a browser the page belongs to the user, and the program cannot close it.
    return false;
#else
    return true;
#endif
}

// Decided by the build's platform, not by the hardware: a desktop with a touch screen says false,
// although its finger events still arrive.
bool SdlPlatform::IsTouchDevice() const {
#if defined(__ANDROID__) || defined(__IPHONEOS__)
    return true;
#else
    return false;
#endif
}

}  // namespace engine
