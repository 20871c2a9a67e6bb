#pragma once
// The animation controllers of one engine, by name: each is read from the
// resources once, on first request, and then shared by every Animator that
// plays it. A controller that is missing or malformed is logged once and
// stays missing. Main thread only.
#include <map>
#include <memory>
#include <string>

#include "engine/anim/AnimController.h"

namespace engine {

class Resources;

class AnimLibrary {
public:
    // Reads from resources, which must outlive the library.
    explicit AnimLibrary(const Resources& resources) : resources_(resources) {}

    // The controller "Anim/<name>", or nullptr when it cannot be read.
    std::shared_ptr<const AnimController> Get(const std::string& name);

private:
    const Resources& resources_;
    std::map<std::string, std::shared_ptr<const AnimController>> loaded_;
};

}  // namespace engine
