/*
 * Checks how AudioMixer turns group levels, trims and player volumes into the gain of each voice,
 * and how it handles pause, voice reuse and a machine without sound. Most tests give the mixer a
 * SilentAudioOutput and keep a plain pointer to it, so that a change made through the mixer or an
 * AudioSource can be read back from the voice. Voices are numbered from 0 in the order the sources
 * are made. Time passes only through mixer.Update, so clips end at exact, repeatable moments.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioOutput.h"
#include "engine/core/Log.h"
#include "game/GameConfig.h"
#include "support/EnvGuard.h"

namespace engine {
namespace {

// The game's two level groups.
AudioMixer::GroupNames GameGroups() {
    // The tests set levels by the names "musicSound" and "soundSound", so these must be the names
    // the game's config gives. Music comes first in the braces, then effects.
    const EngineConfig config = game::GameConfig();
    return {config.musicGroup, config.effectsGroup};
}

std::shared_ptr<const AudioClip> ClipOf(const std::string& name, float seconds) {
    // The sample value does not matter to these tests, which look at gain and time. The length
    // does: ClipOf("a", 1) plays for one second of Update time.
    return std::make_shared<AudioClip>(name, std::vector<int16_t>(static_cast<std::size_t>(seconds * AudioClip::kSampleRate), 100));
}

TEST(AudioMixerTest, DecibelsToGain) {
    struct Case {
        float db;
        float gain;
    } cases[] = {
        {0, 1.0f}, {-6.0206f, 0.5f}, {-20, 0.1f}, {-40, 0.01f}, {-79.9f, 0.000101f},
        {-80, 0},  {-100, 0},         {6, 1.0f},   // the mixer never boosts
    };
    // The gain is 10^(db / 20), so -20 gives 0.1. At -80 and below it is exactly 0, while -79.9
    // still gives 0.000101, ten times the tolerance and so distinct from silence.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.db);
        EXPECT_NEAR(AudioMixer::DecibelsToGain(c.db), c.gain, 1e-5f);
    }
}

TEST(AudioMixerTest, ExposedParametersByNameOnly) {
    AudioMixer mixer(AudioMixer::Backend::Silent, GameGroups());
    // Starts at a value other than the expected 0, so the check below shows that GetFloat wrote to
    // it.
    float db = 1;
    EXPECT_TRUE(mixer.GetFloat("musicSound", db));
    EXPECT_EQ(db, 0);
    EXPECT_TRUE(mixer.SetFloat("musicSound", -100));
    EXPECT_TRUE(mixer.SetFloat("soundSound", -10));
    EXPECT_TRUE(mixer.GetFloat("musicSound", db));
    // The level is kept as it was set, although anything this low sounds as a gain of 0.
    EXPECT_EQ(db, -100);
    EXPECT_TRUE(mixer.GetFloat("soundSound", db));
    EXPECT_EQ(db, -10);
    EXPECT_FALSE(mixer.SetFloat("masterSound", 0));
    EXPECT_FALSE(mixer.GetFloat("MusicSound", db));
    EXPECT_EQ(mixer.GroupGain(AudioGroup::Music), 0);
    EXPECT_NEAR(mixer.GroupGain(AudioGroup::Effects), 0.316228f, 1e-5f);
}

// A level change reaches clips already playing, in its own group only, and
// multiplies with each player's own volume.
TEST(AudioMixerTest, LevelChangesRelevelPlayingVoicesOfTheirGroup) {
    auto owned = std::make_unique<SilentAudioOutput>();
    // Taken before the move, since the mixer then owns the output. The pointer is good for as long
    // as the mixer lives.
    SilentAudioOutput* out = owned.get();
    AudioMixer mixer(std::move(owned), GameGroups());
    AudioSource music(mixer, AudioGroup::Music);
    AudioSource effect(mixer, AudioGroup::Effects);
    music.SetClip(ClipOf("era", 10));
    music.SetVolume(0.3f);
    music.SetLoop(true);
    effect.SetClip(ClipOf("pop", 10));
    music.Play();
    effect.Play();
    EXPECT_FLOAT_EQ(out->Gain(0), 0.3f);
    EXPECT_FLOAT_EQ(out->Gain(1), 1.0f);

    mixer.SetFloat("musicSound", -20);
    // The player's 0.3 times the group's 0.1 for -20 dB.
    EXPECT_FLOAT_EQ(out->Gain(0), 0.03f);
    EXPECT_FLOAT_EQ(out->Gain(1), 1.0f);
    mixer.SetFloat("soundSound", -100);
    EXPECT_FLOAT_EQ(out->Gain(1), 0.0f);
    EXPECT_TRUE(effect.IsPlaying());  // muted, not stopped

    // The era's music fades by lowering the player's volume while it plays.
    music.SetVolume(music.Volume() - 0.0025f);
    // 0.3 - 0.0025 is 0.2975, and the group's 0.1 still applies, which gives 0.02975.
    EXPECT_NEAR(out->Gain(0), 0.02975f, 1e-6f);
    // A player moved to the other group follows that group's level at once.
    music.SetGroup(AudioGroup::Effects);
    EXPECT_FLOAT_EQ(out->Gain(0), 0.0f);
}

// The game's balance lifts one group above its slider and lowers the other,
// on voices already playing too; silence stays silence.
TEST(AudioMixerTest, TrimsBalanceTheGroupsUnderTheirSliders) {
    auto owned = std::make_unique<SilentAudioOutput>();
    SilentAudioOutput* out = owned.get();
    AudioMixer mixer(std::move(owned), GameGroups());
    AudioSource music(mixer, AudioGroup::Music);
    AudioSource effect(mixer, AudioGroup::Effects);
    music.SetClip(ClipOf("era", 10));
    music.SetVolume(0.3f);
    effect.SetClip(ClipOf("pop", 10));
    music.Play();
    effect.Play();
    mixer.SetTrims(8, -6.0206f);
    // A trim of 8 dB is a factor of 10^(8 / 20) = 2.5119, so the voice stands at about 0.754.
    EXPECT_NEAR(out->Gain(0), 0.3f * 2.5119f, 1e-4f);
    EXPECT_NEAR(out->Gain(1), 0.5f, 1e-4f);
    mixer.SetFloat("musicSound", -20);
    EXPECT_NEAR(out->Gain(0), 0.03f * 2.5119f, 1e-4f);
    mixer.SetFloat("musicSound", -100);
    EXPECT_EQ(out->Gain(0), 0.0f);
    // At most +12 dB, whatever is asked.
    mixer.SetTrims(40, 0);
    mixer.SetFloat("musicSound", 0);
    // 40 dB is held to 12, a factor of 3.981. The voice's gain is then about 1.19, so trims may
    // pass 1 where the slider's own gain may not.
    EXPECT_NEAR(out->Gain(0), 0.3f * 3.981f, 1e-3f);
}

TEST(AudioMixerTest, GlobalPauseHoldsEveryVoiceAlsoOnesStartedWhileHeld) {
    auto owned = std::make_unique<SilentAudioOutput>();
    SilentAudioOutput* out = owned.get();
    AudioMixer mixer(std::move(owned), GameGroups());
    AudioSource a(mixer), b(mixer);
    a.SetClip(ClipOf("a", 1));
    b.SetClip(ClipOf("b", 1));
    a.Play();
    mixer.Update(0.5f);
    mixer.SetPaused(true);
    b.Play();
    // Ten seconds would end both one-second clips if held time counted.
    mixer.Update(10);
    EXPECT_TRUE(a.IsPlaying());
    EXPECT_TRUE(b.IsPlaying());
    EXPECT_FLOAT_EQ(out->Position(0), 0.5f);
    EXPECT_FLOAT_EQ(out->Position(1), 0.0f);
    mixer.SetPaused(false);
    // The first clip reaches 1.1 seconds and ends. The second began while held, so it has played
    // only 0.6.
    mixer.Update(0.6f);
    EXPECT_FALSE(a.IsPlaying());
    EXPECT_TRUE(b.IsPlaying());
}

TEST(AudioMixerTest, VoicesOfDestroyedPlayersAreStoppedAndReused) {
    auto owned = std::make_unique<SilentAudioOutput>();
    SilentAudioOutput* out = owned.get();
    AudioMixer mixer(std::move(owned), GameGroups());
    // Never plays, yet it holds voice 0, so the next source gets voice 1.
    AudioSource keep(mixer);
    {
        AudioSource gone(mixer);
        gone.SetClip(ClipOf("long", 30));
        gone.Play();
        EXPECT_TRUE(out->IsPlaying(1));
    }
    EXPECT_FALSE(out->IsPlaying(1));  // a scene's players fall silent with the scene
    AudioSource next(mixer);
    next.SetClip(ClipOf("next", 1));
    next.Play();
    EXPECT_EQ(out->PlayingClip(1), "next");
}

TEST(AudioMixerTest, SystemBackendWithoutADeviceFallsBackToSilenceWithOneInfoLine) {
    // Selects SDL's dummy driver, so the result does not hang on the sound device of the machine
    // running the test.
    testing_support::EnvGuard driver("SDL_AUDIODRIVER", "dummy");
    std::vector<std::pair<LogLevel, std::string>> lines;
    Log::SetCapture([&](LogLevel level, const std::string& line) { lines.emplace_back(level, line); });
    {
        AudioMixer mixer(AudioMixer::Backend::System, GameGroups());
        EXPECT_TRUE(lines.empty());  // nothing is opened before the first use
        AudioSource source(mixer);
        source.SetClip(ClipOf("blip", 0.1f));
        source.Play();
        EXPECT_TRUE(mixer.IsSilent());
        EXPECT_TRUE(source.IsPlaying());  // silence still keeps time
        mixer.Update(0.2f);
        EXPECT_FALSE(source.IsPlaying());
        // A second start must not log the fallback again; the count of one line below checks this.
        source.Play();
    }
    // The capture refers to the local vector, so it must be removed before the test returns. Doing
    // it after the mixer is gone means lines logged by its destruction count as well.
    Log::SetCapture(nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].first, LogLevel::Info);
    EXPECT_EQ(lines[0].second.rfind("[Audio] ", 0), 0u);
}

}  // namespace
}  // namespace engine
