#pragma once
// One audio player: plays one clip at a time on its own voice of the mixer,
// through the music or the effects group. Play always starts from the
// beginning, cutting the clip off if it was still playing, so a pool of
// players can be reused round-robin. The mixer must outlive its players.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"

namespace engine {

class AudioMixer;

class AudioSource {
public:
    explicit AudioSource(AudioMixer& mixer, AudioGroup group = AudioGroup::Effects);
    // Stops the clip and gives the voice back to the mixer.
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    // Chooses the clip for the next Play; a different clip stops what is playing.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
    // Starts the clip from its beginning (restarting it if it plays); no clip, no
    // sound. A pending clip starts at the first mixer update that finds it ready.
    void Play();
    // Silences the player; no effect when quiet.
    void Stop();
    // True from Play until the clip ends or Stop (also while the mixer is paused
    // and while a pending clip waits to start).
    bool IsPlaying() const;

    // Repeat the clip until Stop; takes effect at the next Play.
    void SetLoop(bool loop) { loop_ = loop; }
    bool Loop() const { return loop_; }
    // The player's own level, 0..1 (held to that range); applies at once, also mid-clip.
    void SetVolume(float volume);
    float Volume() const { return volume_; }
    // Which mixer group the player sends to; applies at once.
    void SetGroup(AudioGroup group);
    AudioGroup Group() const { return group_; }

private:
    void Relevel();

    AudioMixer& mixer_;
    AudioGroup group_;
    int voice_;
    std::shared_ptr<const AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1;
};

}  // namespace engine
