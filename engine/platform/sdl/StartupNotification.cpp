/*
 * Tells an X11 desktop that a launched program's window is up, so that the launcher's busy sign
 * ends. The id is taken from the environment early, kept by the caller, and given to Complete once
 * the window exists. Complete wraps it in a "remove" message, cuts that into pieces of fixed size
 * and sends them to the root window.
 */
#include "engine/platform/sdl/StartupNotification.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

std::string StartupNotification::TakeStartupId() {
    const char* value = std::getenv("DESKTOP_STARTUP_ID");
    std::string id = value ? value : "";
    // Removed so that programs started from this one do not inherit an id that belongs to this
    // launch.
    unsetenv("DESKTOP_STARTUP_ID");
    return id;
}

std::string StartupNotification::RemoveMessage(const std::string& id) {
    // Only an id with a space, quote or backslash needs quoting: a b becomes "a b", and each inner
    // quote or backslash gets a backslash before it.
    if (id.find_first_of(" \"\\") == std::string::npos) return "remove: ID=" + id;
    std::string quoted = "\"";
    for (char c : id) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return "remove: ID=" + quoted + "\"";
}

std::vector<StartupNotification::Piece> StartupNotification::Pieces(const std::string& message) {
    // The closing NUL tells the receiver where the message ends.
    const std::size_t length = message.size() + 1;
    // Rounds up. With pieces of 20 bytes, a message of 20 characters has length 21 and gives 40 /
    // 20 = 2 pieces; the second holds only NULs, and the check on start below skips its copy.
    std::vector<Piece> pieces((length + kPieceSize - 1) / kPieceSize);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        pieces[i].fill('\0');
        std::size_t start = i * kPieceSize;
        if (start < message.size())
            std::memcpy(pieces[i].data(), message.data() + start, std::min(kPieceSize, message.size() - start));
    }
    return pieces;
}

bool StartupNotification::Complete(SDL_Window* window, const std::string& id) {
    if (!window || id.empty()) return false;
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    // The version must be filled in before this call, which fails without it. Under Wayland the
    // subsystem differs and nothing is sent.
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    Display* display = info.info.x11.display;
    ::Window own = info.info.x11.window;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, own, &attributes)) return false;
    // The window tells which launch it belongs to.
    XChangeProperty(display, own, XInternAtom(display, "_NET_STARTUP_ID", False),
                    XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(id.data()), static_cast<int>(id.size()));
    const Atom begin = XInternAtom(display, "_NET_STARTUP_INFO_BEGIN", False);
    const Atom more = XInternAtom(display, "_NET_STARTUP_INFO", False);
    bool first = true;
    for (const Piece& piece : Pieces(RemoveMessage(id))) {
        XEvent event;
        std::memset(&event, 0, sizeof(event));
        event.xclient.type = ClientMessage;
        event.xclient.display = display;
        // Each piece names the same window, by which the receiver joins them; the first one's type
        // marks the start.
        event.xclient.window = own;
        event.xclient.message_type = first ? begin : more;
        event.xclient.format = 8;
        std::memcpy(event.xclient.data.b, piece.data(), kPieceSize);
        XSendEvent(display, attributes.root, False, PropertyChangeMask, &event);
        first = false;
    }
    // Xlib buffers requests, so without this the messages could wait for later traffic.
    XFlush(display);
    Log::Info("[Window] startup notification " + id + " completed");
    return true;
#else
    return false;
#endif
}

}  // namespace engine
