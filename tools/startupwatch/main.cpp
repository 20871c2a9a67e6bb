// startupwatch: prints the startup notification messages sent on an X display,
// as a launcher receives them, for a script that checks a program completes
// its startup.
//
// Usage: startupwatch SECONDS
// Prints "ready" once it listens, then each whole message on a line of its
// own ("remove: ID=..."), and exits 0 after the first "remove:" message, or
// 1 when SECONDS pass without one (2: no display or a bad argument).
#include <X11/Xlib.h>
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

int main(int argc, char** argv) {
    char* end = nullptr;
    long seconds = argc == 2 ? std::strtol(argv[1], &end, 10) : 0;
    if (argc != 2 || !end || *end || seconds <= 0) {
        std::fprintf(stderr, "usage: startupwatch SECONDS\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "startupwatch: cannot open the display\n");
        return 2;
    }
    const Atom begin = XInternAtom(display, "_NET_STARTUP_INFO_BEGIN", False);
    const Atom more = XInternAtom(display, "_NET_STARTUP_INFO", False);
    // Senders send to the root window with the property-change mask.
    XSelectInput(display, DefaultRootWindow(display), PropertyChangeMask);
    XSync(display, False);
    std::printf("ready\n");
    std::fflush(stdout);
    // A message arrives in pieces; each sender's pieces are joined apart.
    std::map<Window, std::string> partial;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (!XPending(display)) {
            pollfd fd{ConnectionNumber(display), POLLIN, 0};
            poll(&fd, 1, 100);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != ClientMessage || event.xclient.format != 8) continue;
        const Atom type = event.xclient.message_type;
        if (type != begin && type != more) continue;
        std::string& text = partial[event.xclient.window];
        if (type == begin) text.clear();
        bool whole = false;
        for (char c : event.xclient.data.b) {
            if (c == '\0') {
                whole = true;
                break;
            }
            text += c;
        }
        if (!whole) continue;
        std::printf("%s\n", text.c_str());
        std::fflush(stdout);
        bool removed = text.rfind("remove:", 0) == 0;
        partial.erase(event.xclient.window);
        if (removed) {
            XCloseDisplay(display);
            return 0;
        }
    }
    XCloseDisplay(display);
    std::fprintf(stderr, "startupwatch: no remove message in %ld s\n", seconds);
    return 1;
}
