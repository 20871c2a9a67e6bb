#pragma once
// What an Animator drives: something with named float properties on itself and
// on its descendants. The scene's node implements it; tests use a recorder.
// Properties in use: "alpha", "scale", "scaleX", "scaleY", "posX", "posY",
// "rotation", "fill", "colorR", "colorG", "colorB", "colorA", "active"
// (active: 0 hides, anything else shows).
#include <string>

namespace engine {

class AnimTarget {
public:
    virtual ~AnimTarget() = default;
    // Sets property of the object at childPath ("" is the target itself,
    // "Panel/Icon" a descendant by names). Unknown paths or properties are ignored.
    virtual void SetAnimatedProperty(const std::string& childPath, const std::string& property,
                                     float value) = 0;
};

}  // namespace engine
