#pragma once
// The system services around file work that tests must control: which kind
// of system this is (Windows-only retries), blocking sleep, the local date and
// time, and fresh random identifiers.
#include <string>

namespace engine {

struct LocalDateTime {
    int year = 0;
    int month = 0;  // 1..12
    int day = 0;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
};

class SystemServices {
public:
    virtual ~SystemServices() = default;

    // The services of this machine (one shared instance).
    static SystemServices& Native();

    // True when running on Windows.
    virtual bool IsWindows() = 0;
    // Blocks the calling thread for about the given time.
    virtual void Sleep(int milliseconds) = 0;
    // The local date and time now.
    virtual LocalDateTime Now() = 0;
    // A new random 128-bit identifier as 32 lowercase hexadecimal digits.
    virtual std::string NewIdentifier() = 0;
};

// True when text is exactly 32 lowercase hexadecimal digits.
bool IsIdentifier(const std::string& text);

}  // namespace engine
