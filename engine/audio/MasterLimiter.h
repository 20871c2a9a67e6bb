#pragma once
// The master stage's brick-wall limiter: holds the stereo sum below a ceiling
// without clipping. It looks a short way ahead (the output is that much
// late), so the gain is already down when a peak arrives and comes back up
// slowly after it; peaks between two samples are estimated from the four
// samples around them, so the reconstructed wave stays under the ceiling too.
#include <cstddef>
#include <deque>
#include <utility>
#include <vector>

namespace engine {

class MasterLimiter {
public:
    // Samples of look-ahead at the clip rate: 1.5 ms, shorter than any attack
    // an ear follows, long enough for the gain to ramp down without a click.
    static constexpr int kLookAhead = 64;
    // The sample-peak ceiling: 1.5 dB below full scale, so that the true peak
    // of what leaves the stage stays at or under -1 dBTP.
    static constexpr float kCeiling = 0.8414f;
    // Seconds for the gain to recover half of its reduction after a peak.
    static constexpr float kReleaseSeconds = 0.08f;

    explicit MasterLimiter(int sampleRate);

    // Limits frames of interleaved stereo in place (delayed by kLookAhead frames).
    void Process(float* stereo, std::size_t frames);
    // The lowest gain applied since the last call (1 = untouched), for tests and meters.
    float TakeLowestGain();

private:
    float Needed(float peak) const { return peak > kCeiling ? kCeiling / peak : 1.0f; }

    std::vector<float> delayL_, delayR_;  // the look-ahead line
    std::size_t at_ = 0;
    // Recent samples for the between-samples estimate, per channel.
    float historyL_[3] = {0, 0, 0}, historyR_[3] = {0, 0, 0};
    std::deque<std::pair<std::size_t, float>> minima_;  // sliding minimum of the needed gain
    std::vector<float> ramp_;                           // the last kLookAhead minima, averaged
    double rampSum_ = 0;
    std::size_t count_ = 0;
    float gain_ = 1;
    float release_ = 0;
    float lowest_ = 1;
};

}  // namespace engine
