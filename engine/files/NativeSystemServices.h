#pragma once
// The real system services: the compile-time platform, nanosleep, the local
// time zone and identifiers from the kernel's random source.
#include "engine/files/SystemServices.h"

namespace engine {

class NativeSystemServices : public SystemServices {
public:
    bool IsWindows() override;
    void Sleep(int milliseconds) override;
    LocalDateTime Now() override;
    // Random version-4 identifier (getentropy), without hyphens or braces.
    std::string NewIdentifier() override;
};

}  // namespace engine
