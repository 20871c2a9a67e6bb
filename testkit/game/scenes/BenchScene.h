#pragma once
// Measuring scenes: a full 1920 x 1080 screen of 100 picture tiles, each with
// a label. "Bench" stands still (the loop should go idle); "BenchAnimated"
// moves and pulses every tile every frame. tools/framefloor draws the very
// same screen with bare SDL so the two can be compared (tools/enginebench).
#include <string>
#include <vector>

namespace engine {
class Engine;
class Resources;
}

namespace game {

class BenchScene {
public:
    // The tile grid, shared with the bare floor program (keep the two alike).
    static constexpr int kColumns = 10;
    static constexpr int kRows = 10;
    static constexpr float kCellWidth = 192;   // 1920 / 10 columns
    static constexpr float kCellHeight = 108;  // 1080 / 10 rows
    static constexpr float kPictureSize = 80;  // a multiple of the rasteriser's 16 px step: drawn unscaled
    static constexpr int kLabelSize = 20;

    // Registers "Bench" (still) and "BenchAnimated" (every tile moves every frame).
    static void Register(engine::Engine& engine);
    // Resource paths of the tile pictures: the block pictures in name order.
    static std::vector<std::string> TilePictures(const engine::Resources& resources);
};

}  // namespace game
