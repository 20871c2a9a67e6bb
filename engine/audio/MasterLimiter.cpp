#include "engine/audio/MasterLimiter.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The peak between b and c of four samples a b c d: the cubic through them
// at the midpoint (where a sampled wave hides most of its crest).
float Between(float a, float b, float c, float d) { return std::fabs((-a + 9.0f * b + 9.0f * c - d) / 16.0f); }

}  // namespace

MasterLimiter::MasterLimiter(int sampleRate)
    : delayL_(kLookAhead + 1, 0.0f), delayR_(kLookAhead + 1, 0.0f), ramp_(kLookAhead, 1.0f),
      rampSum_(kLookAhead) {
    // A one-pole rise that covers half the way in kReleaseSeconds.
    release_ = 1.0f - std::pow(0.5f, 1.0f / (kReleaseSeconds * sampleRate));
}

void MasterLimiter::Process(float* stereo, std::size_t frames) {
    const std::size_t line = delayL_.size();
    for (std::size_t i = 0; i < frames; ++i) {
        const float l = stereo[2 * i], r = stereo[2 * i + 1];
        // The gain the newest sample needs, and the sample between the last two.
        float peak = std::max(std::fabs(l), std::fabs(r));
        peak = std::max(peak, Between(historyL_[0], historyL_[1], historyL_[2], l));
        peak = std::max(peak, Between(historyR_[0], historyR_[1], historyR_[2], r));
        historyL_[0] = historyL_[1], historyL_[1] = historyL_[2], historyL_[2] = l;
        historyR_[0] = historyR_[1], historyR_[1] = historyR_[2], historyR_[2] = r;
        const float needed = Needed(peak);

        // Lowest need over the look-ahead window (a monotonic queue)...
        while (!minima_.empty() && minima_.back().second >= needed) minima_.pop_back();
        minima_.emplace_back(count_, needed);
        while (minima_.front().first + kLookAhead < count_) minima_.pop_front();
        const float lowest = minima_.front().second;
        // ...averaged over the look-ahead: a ramp that is down before the peak
        // leaves the line, and never above what any sample in it needs.
        const std::size_t slot = count_ % kLookAhead;
        rampSum_ += lowest - ramp_[slot];
        ramp_[slot] = lowest;
        const float target = static_cast<float>(rampSum_ / kLookAhead);
        // Down at once (the ramp already is smooth), up slowly.
        gain_ = target < gain_ ? target : gain_ + (target - gain_) * release_;
        ++count_;
        // Every so often, sum afresh so rounding cannot drift.
        if (slot == 0) {
            rampSum_ = 0;
            for (float g : ramp_) rampSum_ += g;
        }

        delayL_[at_] = l;
        delayR_[at_] = r;
        const std::size_t out = (at_ + 1) % line;  // the oldest sample, kLookAhead frames ago
        stereo[2 * i] = delayL_[out] * gain_;
        stereo[2 * i + 1] = delayR_[out] * gain_;
        at_ = out;
        lowest_ = std::min(lowest_, gain_);
    }
}

float MasterLimiter::TakeLowestGain() {
    float lowest = lowest_;
    lowest_ = 1;
    return lowest;
}

}  // namespace engine
