/*
 * Converts between travel and decibels in both directions with a base-2 logarithm and its inverse,
 * clamped at the ends.
 */
#include "engine/audio/VolumeCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

float VolumeCurve::Decibels(float travel) {
    if (!(travel > 0)) return kSilenceDb;  // also NaN
    if (travel >= 1) return 0;
    // Travel 0.5 gives -10 dB; 0.01 would give about -66 and is raised to -40.
    return std::max(kQuietestDb, kDbPerDoubling * std::log2(travel));
}

float VolumeCurve::Travel(float decibels) {
    if (!(decibels > kSilenceDb)) return 0;  // also NaN
    if (decibels >= 0) return 1;
    return std::exp2(decibels / kDbPerDoubling);
}

}  // namespace engine
