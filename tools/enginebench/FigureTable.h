#pragma once
// The benchmark's result: one row per figure, ours beside the floor's from
// the same run with their ratio and the goal, printed as a table and then as
// "name: value" lines: BASE_UNIT, BASE_floor_UNIT and BASE_ratio for a figure
// with a floor (first_frame_ms, first_frame_floor_ms, first_frame_ratio), and
// goals_met last.
#include <cstdio>
#include <string>
#include <vector>

namespace enginebench {

// What a figure must show to meet its goal.
struct Goal {
    enum Kind { None, RatioAtMost, Below, AtMost, AtLeast };
    Kind kind = None;
    double value = 0;
};

class FigureTable {
public:
    // A figure with its floor (floor < 0: it has none) and its goal.
    void Add(std::string label, std::string base, std::string unit, double ours, double floor, Goal goal,
             int decimals);
    // Prints the table, then the figures as lines.
    void Print(std::FILE* out) const;

private:
    struct Row {
        std::string label, base, unit;
        double ours, floor;
        Goal goal;
        int decimals;
    };
    static bool Met(const Row& row);
    static std::string GoalText(const Row& row);
    std::vector<Row> rows_;
};

}  // namespace enginebench
