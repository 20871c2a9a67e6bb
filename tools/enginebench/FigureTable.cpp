/*
 * Collects benchmark figures as rows and writes them twice, first as an aligned table and then as
 * name and value lines. Add only appends, so rows come out in the order they went in, and goals
 * are judged when Print runs. A negative floor marks a row without one: the table then shows
 * dashes, and the floor and ratio lines are left out.
 */
#include "FigureTable.h"

namespace enginebench {
namespace {

std::string Number(double v, int decimals) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

bool HasFloor(double floor) { return floor >= 0; }

// A floor of 0 counts as present but cannot divide, so it gives n/a rather than the dash of a
// missing floor.
std::string Ratio(double ours, double floor) { return floor > 0 ? Number(ours / floor, 2) : "n/a"; }

}  // namespace

void FigureTable::Add(std::string label, std::string base, std::string unit, double ours, double floor, Goal goal,
                      int decimals) {
    rows_.push_back({std::move(label), std::move(base), std::move(unit), ours, floor, goal, decimals});
}

bool FigureTable::Met(const Row& r) {
    switch (r.goal.kind) {
        // Needs a positive floor, so a row whose floor is 0 or absent misses this goal. With a
        // limit of 1.5 and a floor of 10, 15 is met, but 15.04 is missed although its ratio prints
        // as 1.50.
        case Goal::RatioAtMost: return r.floor > 0 && r.ours <= r.goal.value * r.floor;
        case Goal::Below: return r.ours < r.goal.value;
        case Goal::AtMost: return r.ours <= r.goal.value;
        case Goal::AtLeast: return r.ours >= r.goal.value;
        case Goal::None: return true;
    }
    return true;
}

std::string FigureTable::GoalText(const Row& r) {
    std::string verdict = Met(r) ? "met" : "MISSED";
    switch (r.goal.kind) {
        case Goal::RatioAtMost: return "<= " + Number(r.goal.value, 1) + "x floor: " + verdict;
        case Goal::Below: return "< " + Number(r.goal.value, 1) + ": " + verdict;
        case Goal::AtMost: return "<= " + Number(r.goal.value, 1) + ": " + verdict;
        case Goal::AtLeast: return ">= " + Number(r.goal.value, 1) + ": " + verdict;
        case Goal::None: return "";
    }
    return "";
}

void FigureTable::Print(std::FILE* out) const {
    std::fprintf(out, "%-44s %10s %10s %7s  goal\n", "medians", "ours", "floor", "ratio");
    for (const Row& r : rows_) {
        // The temporary strings behind each c_str() live until the whole call ends, so the
        // pointers stay valid while fprintf reads them.
        std::fprintf(out, "%-44s %10s %10s %7s  %s\n", r.label.c_str(), Number(r.ours, r.decimals).c_str(),
                     HasFloor(r.floor) ? Number(r.floor, r.decimals).c_str() : "-",
                     HasFloor(r.floor) ? Ratio(r.ours, r.floor).c_str() : "-", GoalText(r).c_str());
    }
    std::fprintf(out, "\n");
    int goals = 0, met = 0;
    for (const Row& r : rows_) {
        const std::string unit = r.unit.empty() ? "" : "_" + r.unit;
        std::fprintf(out, "%s%s: %s\n", r.base.c_str(), unit.c_str(), Number(r.ours, r.decimals).c_str());
        if (HasFloor(r.floor)) {
            std::fprintf(out, "%s_floor%s: %s\n", r.base.c_str(), unit.c_str(), Number(r.floor, r.decimals).c_str());
            std::fprintf(out, "%s_ratio: %s\n", r.base.c_str(), Ratio(r.ours, r.floor).c_str());
        }
        // Met is true for a row without a goal, so such rows are kept out of both counts here.
        if (r.goal.kind != Goal::None) {
            ++goals;
            met += Met(r);
        }
    }
    std::fprintf(out, "goals_met: %d/%d\n", met, goals);
}

}  // namespace enginebench
