#pragma once
// The output for the headless driver, tests and machines without a sound
// device: nothing is heard, but every voice keeps its clip and play position
// as a device would (moved on by Advance), and the output keeps a history of
// what was started, cut off, stopped and ended, for tests to read.
#include <cstddef>
#include <deque>
#include <map>
#include <string>

#include "engine/audio/AudioOutput.h"

namespace engine {

class SilentAudioOutput : public AudioOutput {
public:
    enum class EventKind {
        Started,  // a clip began on a voice (cutOff names what it replaced, if anything)
        Stopped,  // Stop silenced a playing clip
        Ended,    // a one-shot clip played to its end
    };
    struct Event {
        EventKind kind;
        int voice;
        std::string clip;
        std::string cutOff;  // Started only: the clip that was still playing, or ""
    };

    // The history keeps this many latest events, so a long headless run stays small.
    static constexpr std::size_t kHistoryLimit = 4096;

    void Start(int voice, std::shared_ptr<const AudioClip> clip, bool loop, float gain, AudioGroup group) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetGain(int voice, float gain) override;
    void SetPaused(bool paused) override { paused_ = paused; }
    void Advance(float seconds) override;
    bool IsSilent() const override { return true; }

    // The clip voice is playing, or "".
    std::string PlayingClip(int voice) const;
    // The gain voice was last given (0 for an unknown voice).
    float Gain(int voice) const;
    // Seconds into the clip voice is playing.
    float Position(int voice) const;
    bool IsPaused() const { return paused_; }
    // Everything that happened, oldest first.
    const std::deque<Event>& History() const { return history_; }
    // How often clip was started since the history was last cleared.
    int StartCount(const std::string& clip) const;
    void ClearHistory() { history_.clear(); }

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        bool loop = false;
        bool playing = false;
        float gain = 0;
        float position = 0;
    };
    void Record(Event event);

    std::map<int, Voice> voices_;
    std::deque<Event> history_;
    bool paused_ = false;
};

}  // namespace engine
