/*
 * Reads each controller at most once by keeping the result under its name, nullptr included.
 */
#include "engine/anim/AnimLibrary.h"

namespace engine {

std::shared_ptr<const AnimController> AnimLibrary::Get(const std::string& name) {
    auto it = loaded_.find(name);
    if (it == loaded_.end()) it = loaded_.emplace(name, AnimController::Load(resources_, name)).first;
    return it->second;
}

}  // namespace engine
