#pragma once
// The figures of every round, by name ("menu.first_frame_ms"), and their medians.
#include <map>
#include <string>
#include <vector>

namespace enginebench {

class Samples {
public:
    // Adds one round's figure.
    void Add(const std::string& name, double value) { values_[name].push_back(value); }
    // The median of the rounds' figures; 0 when there are none.
    double Median(const std::string& name) const;
    // True when at least one round gave the figure.
    bool Has(const std::string& name) const { return values_.count(name) > 0; }
    // The median of any list (0 for an empty one).
    static double MedianOf(std::vector<double> values);

private:
    std::map<std::string, std::vector<double>> values_;
};

}  // namespace enginebench
