#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {
namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr float kClipRate = static_cast<float>(AudioClip::kSampleRate);
// Pitch, vibrato and filter sweeps are recomputed every this many samples
// (0.36 ms): far below hearing, and it keeps exp2 off the per-sample path.
constexpr int kControlBlock = 16;
// Shortest attack and release: a note started or cut in less than 3 ms clicks.
constexpr float kMinAttack = 0.003f;
constexpr float kMinRelease = 0.003f;
// A finished clip fades in over its first millisecond and out over its last
// two, so that neither its first nor its last sample is a step.
constexpr float kEdgeFadeIn = 0.001f;
constexpr float kEdgeFadeOut = 0.002f;
// The low-pass every clip passes at the end: flat to 14 kHz, 80 dB down from
// 17 kHz (a Kaiser-windowed sinc, beta 7.86 for 80 dB, 75 taps for the 3 kHz
// transition). What the oscillators fold back above the band goes, and the
// clips leave nothing above 18 kHz that a small speaker turns into hiss.
constexpr int kBandTaps = 75;
constexpr float kBandPassHz = 14000.0f;
constexpr float kBandStopHz = 17000.0f;
constexpr double kKaiserBeta = 7.857;
// A DC blocker's corner (one pole at 10 Hz): far below any note, it takes
// off the offset a pitch slide or an uneven wave leaves.
constexpr float kDcCornerHz = 10.0f;
// Envelope decay reaches 1/e^5 (under 1 %) of its way in the voice's decay time.
constexpr float kDecayCurve = 5.0f;

// Sine by table: 4096 steps with linear interpolation is cleaner than 16 bits.
class SineTable {
public:
    static constexpr int kSize = 4096;
    SineTable() {
        for (int i = 0; i <= kSize; ++i) values_[i] = std::sin(kTwoPi * i / kSize);
    }
    float operator()(float phase) const {  // phase in [0, 1)
        float x = phase * kSize;
        int i = static_cast<int>(x);
        float f = x - i;
        return values_[i] + (values_[i + 1] - values_[i]) * f;
    }

private:
    std::array<float, kSize + 1> values_{};
};

const SineTable& Sine() {
    static const SineTable table;
    return table;
}

// Band-limited step correction (polyBLEP) for the hard edges of square, saw
// and pulse, which would otherwise alias into a harsh fizz at high notes.
float PolyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

struct Noise {
    uint32_t state;
    float Next() {
        // xorshift32: cheap, and the same on every platform.
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

uint32_t Seed(const std::string& name, std::size_t voice, std::size_t note) {
    uint32_t h = 2166136261u;  // FNV-1a
    for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    h = (h ^ static_cast<uint32_t>(voice * 7919 + note * 104729)) * 16777619u;
    return h ? h : 1u;
}

template <Waveform kWave>
float Oscillator(float phase, float dt, float duty, Noise& noise) {
    if constexpr (kWave == Waveform::Sine) {
        return Sine()(phase);
    } else if constexpr (kWave == Waveform::Triangle) {
        return 4.0f * std::fabs(phase - 0.5f) - 1.0f;
    } else if constexpr (kWave == Waveform::Saw) {
        return 2.0f * phase - 1.0f - PolyBlep(phase, dt);
    } else if constexpr (kWave == Waveform::Square || kWave == Waveform::Pulse) {
        const float width = kWave == Waveform::Square ? 0.5f : duty;
        float v = phase < width ? 1.0f : -1.0f;
        float shifted = phase + 1.0f - width;
        if (shifted >= 1.0f) shifted -= 1.0f;
        // Less the wave's mean (2 width - 1): a narrow pulse is not centred on zero.
        return v + PolyBlep(phase, dt) - PolyBlep(shifted, dt) - (2.0f * width - 1.0f);
    } else {
        return noise.Next();
    }
}

// Envelope level at t seconds after the key went down, the key held for gate seconds.
float Envelope(const RecipeVoice& v, float t, float gate, float release) {
    const float attack = std::max(v.attack, kMinAttack);
    auto held = [&](float s) {
        if (s < attack) return s / attack;
        if (v.decay <= 0) return v.sustain;
        return v.sustain + (1.0f - v.sustain) * std::exp(-kDecayCurve * (s - attack) / v.decay);
    };
    if (t < gate) return held(t);
    float u = (t - gate) / release;
    if (u >= 1) return 0;
    float k = 1 - u;
    return held(gate) * k * k;
}

// The clip being mixed: a float buffer; a looping clip wraps what passes its end.
struct Mix {
    std::vector<float> samples;
    bool wrap = false;
    float rate = kClipRate;
};

struct Tone {
    std::size_t start;  // first sample in the mix
    float gate;         // seconds the key is held
    float frequency;
    float amplitude;
    uint32_t seed;
};

template <Waveform kWave>
void RenderToneAs(Mix& mix, const RecipeVoice& v, const Tone& tone) {
    const float rate = mix.rate;
    const float release = std::max(v.release, kMinRelease);
    float seconds = tone.gate + release;
    // A voice without sustain is inaudible (-87 dB) two decay times after its attack.
    if (v.sustain <= 0 && v.decay > 0) seconds = std::min(seconds, std::max(v.attack, kMinAttack) + 2.0f * v.decay);
    std::size_t count = static_cast<std::size_t>(seconds * rate) + 1;
    const std::size_t size = mix.samples.size();
    if (!mix.wrap) {
        if (tone.start >= size) return;
        count = std::min(count, size - tone.start);
    }
    const bool detuned = v.detune != 0 && kWave != Waveform::Noise;
    const float detuneRatio = std::exp2(v.detune / 1200.0f);
    const bool filtered = v.lowpass > 0;
    const bool modulated = v.slide != 0 || v.vibratoDepth > 0;
    Noise noise{tone.seed};
    float phaseA = 0, phaseB = 0.25f;  // the second oscillator starts out of step
    float increment = std::min(tone.frequency / rate, 0.45f);
    float filterState = 0, filterCoeff = filtered ? 1.0f - std::exp(-kTwoPi * v.lowpass / rate) : 1.0f;
    float* out = mix.samples.data();
    std::size_t index = tone.start % size;

    for (std::size_t blockStart = 0; blockStart < count; blockStart += kControlBlock) {
        const float t = blockStart / rate;
        const float held = tone.gate > 0 ? std::min(t / tone.gate, 1.0f) : 1.0f;
        if (modulated) {
            float semitones = v.slide * held;
            if (v.vibratoDepth > 0) semitones += v.vibratoDepth * std::sin(kTwoPi * v.vibratoRate * t);
            increment = std::min(tone.frequency * std::exp2(semitones / 12.0f) / rate, 0.45f);
        }
        if (filtered && v.lowpassEnd > 0) {
            float cutoff = v.lowpass + (v.lowpassEnd - v.lowpass) * held;
            filterCoeff = 1.0f - std::exp(-kTwoPi * cutoff / rate);
        }
        // The envelope is exact at block edges and a straight line between.
        float level = Envelope(v, t, tone.gate, release) * tone.amplitude;
        const float levelEnd = Envelope(v, t + kControlBlock / rate, tone.gate, release) * tone.amplitude;
        const float levelStep = (levelEnd - level) / kControlBlock;
        const float incrementB = std::min(increment * detuneRatio, 0.45f);
        const std::size_t blockEnd = std::min(count, blockStart + kControlBlock);
        for (std::size_t i = blockStart; i < blockEnd; ++i) {
            float s = Oscillator<kWave>(phaseA, increment, v.duty, noise);
            phaseA += increment;
            if (phaseA >= 1.0f) phaseA -= 1.0f;
            if (detuned) {
                s = 0.5f * (s + Oscillator<kWave>(phaseB, incrementB, v.duty, noise));
                phaseB += incrementB;
                if (phaseB >= 1.0f) phaseB -= 1.0f;
            }
            if (filtered) {
                filterState += filterCoeff * (s - filterState);
                s = filterState;
            }
            out[index] += s * level;
            level += levelStep;
            if (++index == size) index = 0;  // only a looping clip gets this far
        }
    }
}

void RenderTone(Mix& mix, const RecipeVoice& v, const Tone& tone) {
    switch (v.wave) {
        case Waveform::Sine: RenderToneAs<Waveform::Sine>(mix, v, tone); break;
        case Waveform::Triangle: RenderToneAs<Waveform::Triangle>(mix, v, tone); break;
        case Waveform::Square: RenderToneAs<Waveform::Square>(mix, v, tone); break;
        case Waveform::Saw: RenderToneAs<Waveform::Saw>(mix, v, tone); break;
        case Waveform::Pulse: RenderToneAs<Waveform::Pulse>(mix, v, tone); break;
        case Waveform::Noise: RenderToneAs<Waveform::Noise>(mix, v, tone); break;
    }
}

double BesselI0(double x) {
    double sum = 1, term = 1;
    for (int k = 1; k < 30; ++k) {
        term *= (x / (2 * k)) * (x / (2 * k));
        sum += term;
    }
    return sum;
}

const std::vector<float>& BandTaps() {
    static const std::vector<float> taps = [] {
        std::vector<float> h(kBandTaps);
        const double cutoff = 0.5 * (kBandPassHz + kBandStopHz) / kClipRate;  // cycles per sample
        const int mid = kBandTaps / 2;
        double sum = 0;
        for (int n = 0; n < kBandTaps; ++n) {
            const double k = n - mid;
            const double sinc = k == 0 ? 2 * cutoff : std::sin(2 * 3.14159265358979 * cutoff * k) / (3.14159265358979 * k);
            const double r = k / mid;
            h[n] = static_cast<float>(sinc * BesselI0(kKaiserBeta * std::sqrt(std::max(0.0, 1 - r * r))) / BesselI0(kKaiserBeta));
            sum += h[n];
        }
        for (float& t : h) t = static_cast<float>(t / sum);
        return h;
    }();
    return taps;
}

// The band limit: the low-pass without delay (a looping clip's ends filter
// into each other); a one-shot then loses its offset and its edges are faded.
std::vector<float> Finish(const std::vector<float>& in, bool loop) {
    const std::vector<float>& h = BandTaps();
    const long long n = static_cast<long long>(in.size()), mid = kBandTaps / 2;
    std::vector<float> out(in.size(), 0.0f);
    for (long long i = 0; i < n; ++i) {
        float acc = 0;
        if (i >= mid && i + mid < n) {
            const float* x = in.data() + (i - mid);
            for (int k = 0; k < kBandTaps; ++k) acc += h[k] * x[k];
        } else {
            // The edges: outside the clip is silence, or a loop's other end.
            for (long long k = 0; k < kBandTaps; ++k) {
                long long j = i + k - mid;
                if (j < 0 || j >= n) {
                    if (!loop) continue;
                    j = ((j % n) + n) % n;
                }
                acc += h[k] * in[j];
            }
        }
        out[i] = acc;
    }
    if (loop) {
        // A loop's mean is its offset exactly; a filter would ring at the seam.
        double mean = 0;
        for (float s : out) mean += s;
        mean = n ? mean / n : 0;
        for (float& s : out) s -= static_cast<float>(mean);
        return out;
    }
    const float pole = 1.0f - kTwoPi * kDcCornerHz / kClipRate;
    float lastIn = 0, lastOut = 0;
    for (float& s : out) {
        const float y = s - lastIn + pole * lastOut;
        lastIn = s;
        s = lastOut = y;
    }
    const auto fadeIn = static_cast<long long>(kEdgeFadeIn * kClipRate), fadeOut = static_cast<long long>(kEdgeFadeOut * kClipRate);
    for (long long i = 0; i < std::min(n, fadeIn); ++i) out[i] *= static_cast<float>(i) / fadeIn;
    for (long long i = 0; i < std::min(n, fadeOut); ++i) out[n - 1 - i] *= static_cast<float>(i) / fadeOut;
    return out;
}

}  // namespace

std::size_t ClipSynth::SampleCount(const ClipRecipe& recipe) {
    return std::max<std::size_t>(1, static_cast<std::size_t>(recipe.DurationSeconds() * kClipRate));
}

std::shared_ptr<AudioClip> ClipSynth::Silent(const ClipRecipe& recipe) {
    return AudioClip::Silent(recipe.name, SampleCount(recipe), recipe.loop);
}

std::shared_ptr<AudioClip> ClipSynth::Render(const ClipRecipe& recipe) {
    return std::make_shared<AudioClip>(recipe.name, RenderSamples(recipe), recipe.loop);
}

std::vector<int16_t> ClipSynth::RenderSamples(const ClipRecipe& recipe) {
    const float spb = recipe.SecondsPerBeat();
    const std::size_t size = SampleCount(recipe);
    Mix mix;
    mix.rate = kClipRate;
    mix.samples.assign(size, 0.0f);
    mix.wrap = recipe.loop;
    auto sampleAt = [&](float beats) { return static_cast<std::size_t>(beats * spb * mix.rate); };

    for (std::size_t vi = 0; vi < recipe.voices.size(); ++vi) {
        const RecipeVoice& v = recipe.voices[vi];
        for (std::size_t ni = 0; ni < v.notes.size(); ++ni) {
            const RecipeNote& note = v.notes[ni];
            const float amplitude = v.gain * note.velocity;
            const std::size_t chord = note.frequencies.size();
            if (v.arpeggio > 0 && chord > 1) {
                // Broken chord: the notes in turn, each a fraction of a beat.
                const float step = 1.0f / v.arpeggio;
                int k = 0;
                for (float at = 0; at < note.beats - 1e-4f; at += step, ++k) {
                    float beats = std::min(step, note.beats - at);
                    RenderTone(mix, v, Tone{sampleAt(note.start + at), beats * v.legato * spb,
                                            note.frequencies[k % chord], amplitude,
                                            Seed(recipe.name, vi, ni * 64 + k)});
                }
            } else {
                // Struck together; 1/sqrt(n) keeps a chord about as loud as one note.
                const float share = amplitude / std::sqrt(static_cast<float>(chord));
                for (std::size_t c = 0; c < chord; ++c) {
                    RenderTone(mix, v, Tone{sampleAt(note.start), note.beats * v.legato * spb, note.frequencies[c],
                                            share, Seed(recipe.name, vi, ni * 64 + c)});
                }
            }
        }
    }

    std::vector<float> mixed = Finish(mix.samples, recipe.loop);
    float peak = 0;
    for (float s : mixed) peak = std::max(peak, std::fabs(s));
    const float scale = peak > 0 ? recipe.level * 32767.0f / peak : 0.0f;
    std::vector<int16_t> samples(mixed.size());
    for (std::size_t i = 0; i < mixed.size(); ++i) {
        float s = std::clamp(mixed[i] * scale, -32767.0f, 32767.0f);
        samples[i] = static_cast<int16_t>(std::lround(s));
    }
    return samples;
}

}  // namespace engine
