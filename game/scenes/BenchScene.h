#pragma once
// A measuring scene: a full screen of picture tiles with labels that can
// animate, used by the frame-time and start-up benchmarks ("Bench").
namespace engine {
class Engine;
}

namespace game {

class BenchScene {
public:
    static void Register(engine::Engine& engine);
};

}  // namespace game
