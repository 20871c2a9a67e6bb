#pragma once
// A simple titled screen for scenes whose controllers are not in place yet:
// a backdrop, the scene's name in Chinese and English, and optional buttons.
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Engine;
class Node;
}  // namespace engine

namespace game {

class PlaceholderScene {
public:
    struct Choice {
        std::string name;   // object name, for scripts
        std::string label;  // shown on the button
        std::function<void()> onClick;
    };
    // Builds the screen under root.
    static engine::Node& Build(engine::Node& root, const std::string& chinese, const std::string& english,
                               const std::vector<Choice>& choices = {});
};

}  // namespace game
