#pragma once
// One program the benchmark starts: the floor, or the game straight into one
// of its scenes. Its figures are named after it ("battle.first_frame_ms").
#include <map>
#include <string>
#include <vector>

#include "XPointer.h"

namespace enginebench {

struct BenchProgram {
    std::string name;
    std::vector<std::string> args;
    std::map<std::string, std::string> environment;
    // Where a block is dragged: pressed at the first point, then moved round
    // the others with the button held. Empty: nothing is dragged.
    std::vector<ScreenPoint> dragLoop;
};

}  // namespace enginebench
