/*
 * Follows single players through start, restart, loop, stop and clip changes, and checks both the
 * player's answers and the history the silent output records. The fixture's mixer owns that
 * output, and Update is what moves time on and starts clips whose samples arrived late. A pending
 * clip goes through three steps: it is set and played while empty, it is filled, and the next
 * Update starts it. The last test shows how several players used in turn share out a fixed number
 * of voices.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/SilentAudioOutput.h"

namespace engine {
namespace {

using Kind = SilentAudioOutput::EventKind;

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        // The output is made first and its address kept, because the mixer takes ownership and the
        // tests still need to look inside.
        auto owned = std::make_unique<SilentAudioOutput>();
        out = owned.get();
        mixer = std::make_unique<AudioMixer>(std::move(owned), AudioMixer::GroupNames{"music", "effects"});
    }
    // The samples are all zero: these tests look at timing and events, so only the name and the
    // length of a clip matter.
    static std::shared_ptr<const AudioClip> Clip(const std::string& name, float seconds) {
        return std::make_shared<AudioClip>(
            name, std::vector<int16_t>(static_cast<std::size_t>(seconds * AudioClip::kSampleRate)));
    }

    // Borrowed from the mixer below and valid only while that lives.
    SilentAudioOutput* out = nullptr;
    std::unique_ptr<AudioMixer> mixer;
};

TEST_F(AudioSourceTest, PlayWhilePlayingRestartsFromTheBeginning) {
    AudioSource source(*mixer);
    source.SetClip(Clip("combine", 1));
    source.Play();
    mixer->Update(0.7f);
    source.Play();
    EXPECT_FLOAT_EQ(out->Position(0), 0.0f);
    mixer->Update(0.7f);
    EXPECT_TRUE(source.IsPlaying());  // 1.4 s after the first start, 0.7 s after the restart
    // 0.7 + 0.31 = 1.01 s since the restart, just past the one-second clip.
    mixer->Update(0.31f);
    EXPECT_FALSE(source.IsPlaying());
    // The start, the restart that names the clip it cut off, and the end. The restart is a single
    // record, not a stop followed by a start.
    ASSERT_EQ(out->History().size(), 3u);
    EXPECT_EQ(out->History()[1].cutOff, "combine");
    EXPECT_EQ(out->History()[2].kind, Kind::Ended);
}

TEST_F(AudioSourceTest, LoopPlaysUntilStop) {
    AudioSource source(*mixer, AudioGroup::Music);
    source.SetClip(Clip("era0", 2));
    source.SetLoop(true);
    source.Play();
    mixer->Update(7.5f);
    EXPECT_TRUE(source.IsPlaying());
    // 7.5 s is three full rounds of the 2 s clip and 1.5 s of the fourth.
    EXPECT_NEAR(out->Position(0), 1.5f, 1e-4f);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    source.Stop();  // quiet already: no second record
    EXPECT_EQ(out->History().back().kind, Kind::Stopped);
    EXPECT_EQ(out->History().size(), 2u);
}

TEST_F(AudioSourceTest, NoClipNoSoundAndANewClipStopsTheOldOne) {
    AudioSource source(*mixer);
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    // Play without a clip must not even reach the output's history.
    EXPECT_TRUE(out->History().empty());
    source.SetClip(Clip("a", 5));
    source.Play();
    // Setting a clip stops playback only if it differs from the current one, so code may set the
    // same clip again without a break in the sound.
    source.SetClip(source.Clip());  // the same clip: playback goes on
    EXPECT_TRUE(source.IsPlaying());
    source.SetClip(Clip("b", 5));
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    EXPECT_EQ(out->PlayingClip(0), "b");
}

TEST_F(AudioSourceTest, VolumeIsHeldToTheUnitRange) {
    AudioSource source(*mixer);
    source.SetVolume(1.5f);
    EXPECT_EQ(source.Volume(), 1.0f);
    source.SetVolume(-0.2f);
    EXPECT_EQ(source.Volume(), 0.0f);
}

// A clip still being made (a window's music, synthesised beside the loop):
// Play counts as playing at once and the clip starts, from its beginning, at
// the first mixer update after its samples arrived; whatever silenced or
// replaced it meanwhile wins.
TEST_F(AudioSourceTest, APendingClipStartsAtTheFirstUpdateAfterItIsReady) {
    AudioSource source(*mixer, AudioGroup::Music);
    source.SetClip(Clip("menu", 3));
    source.Play();
    // The length, two seconds of samples, is fixed here, before there are any samples.
    auto pending = AudioClip::Pending("era0", static_cast<std::size_t>(2 * AudioClip::kSampleRate), true);
    source.SetClip(pending);
    source.SetLoop(true);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(out->PlayingClip(0), "") << "the clip before it is cut off at once";
    mixer->Update(0.02f);
    EXPECT_EQ(out->StartCount("era0"), 0) << "no samples yet";
    EXPECT_TRUE(mixer->AnyWaiting()) << "the loop keeps running frames to start it";
    source.SetVolume(0.5f);  // the level it starts at is the one it has then
    // Far fewer samples than promised, to show that the clip's length does not change when they
    // arrive.
    pending->Fill(std::vector<int16_t>(100, 7));
    EXPECT_EQ(pending->Samples().size(), pending->Length()) << "padded to the length it was promised";
    // The clip starts during this update yet stands at 0 after it: the 0.02 s passed in are not
    // taken off its beginning.
    mixer->Update(0.02f);
    EXPECT_EQ(out->StartCount("era0"), 1);
    EXPECT_EQ(out->PlayingClip(0), "era0");
    EXPECT_FLOAT_EQ(out->Position(0), 0.0f);
    EXPECT_FLOAT_EQ(out->Gain(0), 0.5f);
    EXPECT_FALSE(mixer->AnyWaiting());
    // 2.5 s is past the clip's 2 s, so only the loop flag, set before the clip was ready, can keep
    // it playing.
    mixer->Update(2.5f);
    EXPECT_TRUE(source.IsPlaying()) << "it loops as asked";
    mixer->Update(0.02f);
    EXPECT_EQ(out->StartCount("era0"), 1) << "started once";
}

TEST_F(AudioSourceTest, WhatHappensToAPendingClipBeforeItIsReadyDecidesWhetherItStarts) {
    struct Case {
        const char* name;
        // Takes the owning pointer by reference so that a case can destroy the player, not just
        // call it.
        std::function<void(std::unique_ptr<AudioSource>&, AudioMixer&)> meanwhile;
        int starts;    // of the pending clip, once it is ready
        // Not checked where the case destroyed the player.
        bool playing;  // the player afterwards
    };
    const Case cases[] = {
        {"nothing", [](auto&, AudioMixer&) {}, 1, true},
        {"stopped", [](auto& s, AudioMixer&) { s->Stop(); }, 0, false},
        {"played again", [](auto& s, AudioMixer&) { s->Play(); }, 1, true},
        {"another clip played", [](auto& s, AudioMixer&) {
             s->SetClip(Clip("other", 5));
             s->Play();
         }, 0, true},
        {"another clip set, not played", [](auto& s, AudioMixer&) { s->SetClip(Clip("other", 5)); }, 0, false},
        {"the player destroyed", [](auto& s, AudioMixer&) { s.reset(); }, 0, false},
        {"the mixer paused", [](auto&, AudioMixer& m) { m.SetPaused(true); }, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one mixer and one output, so history and pause are reset for each. The
        // player is local to the loop body and gives its voice back at the end of it, so the next
        // case finds its player on voice 0 again.
        out->ClearHistory();
        mixer->SetPaused(false);
        auto source = std::make_unique<AudioSource>(*mixer);
        auto pending = AudioClip::Pending("pending", AudioClip::kSampleRate, false);
        source->SetClip(pending);
        source->Play();
        // An update while the clip is still empty: it must neither start the clip nor drop the
        // wait for it.
        mixer->Update(0.01f);
        c.meanwhile(source, *mixer);
        // Even with no samples given, the clip keeps its promised length of one second, so it is
        // still playing after the two short updates.
        pending->Fill({});
        // The first update may start the clip; the second would show up a clip that is started
        // twice.
        mixer->Update(0.01f);
        mixer->Update(0.01f);
        EXPECT_EQ(out->StartCount("pending"), c.starts);
        if (source) {
            EXPECT_EQ(source->IsPlaying(), c.playing);
            // Held with the rest while paused: it waits at its beginning.
            if (mixer->IsPaused()) {
                EXPECT_FLOAT_EQ(out->Position(0), 0.0f);
            }
        }
    }
}

// The round-robin pool the sound player keeps: take the first, play, move it
// to the end. With three players a fourth effect cuts off the oldest.
TEST_F(AudioSourceTest, PoolOfThreeRestartsTheFirstPlayerOnTheFourthEffect) {
    std::list<std::unique_ptr<AudioSource>> speakers;
    // Made in order, so the players hold voices 0, 1 and 2.
    for (int i = 0; i < 3; ++i) speakers.push_back(std::make_unique<AudioSource>(*mixer));
    auto play = [&](const std::string& name) {
        // The player must be moved out before pop_front, which would otherwise destroy it and
        // silence its voice. Moving it to the back keeps the least recently used player in front.
        std::unique_ptr<AudioSource> first = std::move(speakers.front());
        speakers.pop_front();
        first->SetClip(Clip(name, 2));
        first->Play();
        speakers.push_back(std::move(first));
    };
    play("one");
    play("two");
    play("three");
    // Only 0.1 s of each 2 s clip has passed, so all three voices are busy when the fourth effect
    // comes and takes voice 0.
    mixer->Update(0.1f);
    play("four");
    const auto& last = out->History().back();
    EXPECT_EQ(last.kind, Kind::Started);
    EXPECT_EQ(last.voice, 0);
    EXPECT_EQ(last.clip, "four");
    EXPECT_EQ(out->PlayingClip(0), "four");
    EXPECT_EQ(out->PlayingClip(1), "two");
    EXPECT_EQ(out->PlayingClip(2), "three");
    EXPECT_EQ(out->StartCount("four"), 1);
}

}  // namespace
}  // namespace engine
