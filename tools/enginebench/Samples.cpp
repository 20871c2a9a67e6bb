/*
 * Stores figures by name and takes medians from a sorted copy: 4, 1, 3 gives 3, and 4, 1, 3, 2
 * gives 2.5.
 */
#include "Samples.h"

#include <algorithm>

namespace enginebench {

double Samples::MedianOf(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double Samples::Median(const std::string& name) const {
    auto it = values_.find(name);
    return it == values_.end() ? 0 : MedianOf(it->second);
}

}  // namespace enginebench
