#pragma once
// Ends the desktop's startup notification once the window is open. A launcher
// that shows a busy cursor or a placeholder in its dock hands the program an
// id in DESKTOP_STARTUP_ID; the program sends a "remove" message naming that
// id to the X root window when its window is up (the freedesktop.org startup
// notification protocol), so the busy cursor stops and the dock ties the
// launch to the window.
#include <array>
#include <string>
#include <vector>

struct SDL_Window;

namespace engine {

class StartupNotification {
public:
    // The bytes one X client message carries.
    static constexpr std::size_t kPieceSize = 20;
    using Piece = std::array<char, kPieceSize>;

    // The id the launcher passed, taken out of the environment so that
    // programs started from the game do not claim it; "" when there is none.
    static std::string TakeStartupId();
    // "remove: ID=<id>", the id quoted as the protocol asks when it holds a
    // space, a double quote or a backslash.
    static std::string RemoveMessage(const std::string& id);
    // The message with its closing NUL cut into client-message pieces; the
    // last one is padded with NULs.
    static std::vector<Piece> Pieces(const std::string& message);
    // Sends the remove message for id on the window's X display and marks the
    // window with the id; true when sent. Other window systems (Wayland, a
    // dummy driver) and an empty id: nothing sent, false.
    static bool Complete(SDL_Window* window, const std::string& id);
};

}  // namespace engine
