#pragma once
// A private X server (Xvfb, 1920 x 1080 x 24) on a free display, found by the
// server itself (-displayfd). Stopped by Stop() or on destruction.
#include <sys/types.h>

#include <string>

namespace enginebench {

class XServer {
public:
    // Starts the server and waits until it names its display; fails the run otherwise.
    void Start();
    // Ends the server (nothing when it is not running).
    void Stop();
    ~XServer() { Stop(); }
    // The display, such as ":3".
    const std::string& Display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

}  // namespace enginebench
