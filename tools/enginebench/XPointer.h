#pragma once
// The mouse of the private X server, moved by xdotool through XTest, so the
// game receives the same events a player's mouse sends. Commands are built
// as lists of xdotool words and played by one xdotool process each.
#include <sys/types.h>

#include <string>
#include <vector>

namespace enginebench {

// A point of the 1920 x 1080 window, in pixels, y down.
struct ScreenPoint {
    int x = 0;
    int y = 0;
};

class XPointer {
public:
    using Commands = std::vector<std::string>;

    explicit XPointer(std::string display) : display_(std::move(display)) {}
    ~XPointer() { Finish(); }
    XPointer(const XPointer&) = delete;
    XPointer& operator=(const XPointer&) = delete;

    // Plays the commands and waits until they are done.
    void Play(const Commands& commands);
    // Starts playing the commands in the background (one player at a time).
    void Begin(const Commands& commands);
    // Ends the background player, wherever it is, and releases the button.
    void Finish();

    // Presses at from, moves half-way and on to to, and releases.
    static Commands Drag(ScreenPoint from, ScreenPoint to);
    // A press and release at the point.
    static Commands Click(ScreenPoint at);
    // The pointer to the top left corner, the button up.
    static Commands Park();
    // Nothing for that long.
    static Commands Wait(double seconds);
    // Presses at press and, with the button held, moves round the loop of
    // points again and again for that long, a small step every frame.
    static Commands HoldAndCircle(ScreenPoint press, const std::vector<ScreenPoint>& loop, double seconds);

private:
    pid_t Launch(const Commands& commands);

    std::string display_;
    pid_t player_ = -1;
};

}  // namespace enginebench
