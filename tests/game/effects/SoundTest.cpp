/*
 * Checks how Sound shares a few audio players among overlapping effects. Its speakers list is a
 * queue: an effect goes to the front player, which then moves to the back, so the player used
 * longest ago is the next to be cut off. One test fills that list by hand with three players, the
 * other lets a scene build Sound with its own four and also checks the clip tables behind
 * PlayMove.
 */
#include "game/effects/Sound.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundBank.h"
#include "support/HeadlessFixture.h"

namespace {

TEST(SoundTest, AFourthEffectOnThreePlayersRestartsTheFirst) {
    testing_support::HeadlessFixture fx;
    std::vector<std::unique_ptr<engine::AudioSource>> players;
    // SceneRoot takes ownership further down; the players stay owned by the vector, and Sound
    // holds only raw pointers to them.
    auto* sound = new game::Sound();
    for (int i = 0; i < 3; ++i) {
        players.push_back(std::make_unique<engine::AudioSource>(fx.engine.audio()));
        sound->speakers.push_back(players.back().get());
    }
    fx.engine.SceneRoot().AddChild(std::unique_ptr<engine::Node>(sound));
    auto& bank = fx.engine.sounds();
    game::Clip a = bank.Get("combine"), b = bank.Get("moveBlock"), c = bank.Get("pickUp"), d = bank.Get("explosion");
    ASSERT_TRUE(a && b && c && d);
    sound->PlaySound(a);
    sound->PlaySound(b);
    sound->PlaySound(c);
    for (auto& p : players) EXPECT_TRUE(p->IsPlaying());
    // Three sounds have turned the queue once round to 0, 1, 2. The fourth takes player 0 again
    // and leaves 1, 2, 0.
    sound->PlaySound(d);
    EXPECT_EQ(players[0]->Clip(), d) << "the oldest player is cut off and restarted";
    EXPECT_EQ(players[1]->Clip(), b);
    EXPECT_EQ(sound->speakers.front(), players[1].get());
    EXPECT_EQ(sound->speakers.back(), players[0].get());
    // The players are destroyed before the fixture, so Sound has to leave the scene while its
    // speakers still exist.
    sound->Destroy();
    fx.Frame();
}

TEST(SoundTest, TwoEffectsInOneFrameUseTwoPlayersAndSlotsComeFromTheTable) {
    testing_support::HeadlessFixture fx;
    fx.engine.RegisterScene("T", [](engine::Node& root, engine::Engine&) { root.Add<game::Sound>(); });
    fx.engine.LoadSceneNow("T");
    auto* sound = static_cast<game::Sound*>(fx.engine.Find("Sound"));
    ASSERT_EQ(sound->speakers.size(), 4u);
    ASSERT_GE(sound->moveSounds.size(), 9u);
    ASSERT_EQ(sound->skillSounds.size(), 18u);
    ASSERT_GE(sound->otherSounds.size(), 8u);
    for (const auto& clip : sound->moveSounds) EXPECT_TRUE(clip);
    EXPECT_NE(sound->moveSounds[4], sound->moveSounds[8]) << "ancient and modern wars sound different";
    // Kept before playing, because each PlayMove reorders speakers and the indices would then mean
    // other players.
    engine::AudioSource* first = sound->speakers[0];
    engine::AudioSource* second = sound->speakers[1];
    sound->PlayMove(6);
    sound->PlayMove(6);
    EXPECT_TRUE(first->IsPlaying());
    EXPECT_TRUE(second->IsPlaying());
    EXPECT_EQ(first->Clip(), sound->moveSounds[6]);
    EXPECT_EQ(second->Clip(), sound->moveSounds[6]);
    sound->PlayMove(99);  // no such slot: nothing, no crash
    EXPECT_EQ(sound->History().size(), 2u);
}

}  // namespace
