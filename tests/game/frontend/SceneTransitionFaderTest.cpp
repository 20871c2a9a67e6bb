/*
 * Steps the scene fader through its transitions frame by frame, with two small scenes that each
 * create one. The fader from scene A must outlive the load, and the one that B creates must give
 * way to it. A transition covers the screen, loads the scene, then uncovers it, and the tests stop
 * it at chosen frames to look at alpha, input blocking and the active scene.
 */
#include "game/frontend/SceneTransitionFader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GameServices.h"
#include "support/HeadlessFixture.h"

namespace {

using game::SceneTransitionFader;

class FaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The callback writes into this fixture, so TearDown removes it before the fixture is
        // destroyed.
        engine::Log::SetCapture([this](engine::LogLevel, const std::string& line) { log.push_back(line); });
        fx.engine.RegisterScene("A", [this](engine::Node& root, engine::Engine&) {
            root.AddChild(SceneTransitionFader::Create(services));
            root.Add<engine::Node>("InA");
        });
        fx.engine.RegisterScene("B", [this](engine::Node& root, engine::Engine&) {
            root.AddChild(SceneTransitionFader::Create(services));  // a copy that must remove itself
            root.Add<engine::Node>("InB");
        });
        fx.engine.LoadSceneNow("A");
        fx.Frame();
        fader = services.fader;
        ASSERT_NE(fader, nullptr);
        EXPECT_EQ(SceneTransitionFader::Instance(), fader);
    }
    void TearDown() override { engine::Log::SetCapture(nullptr); }
    float Alpha() const { return fader->coverGroup->group->alpha; }
    bool Blocking() const { return fader->coverGroup->group->blocksRaycasts; }

    std::vector<std::string> log;
    game::GameServices services;  // outlives the engine below; its preferences stay unopened
    testing_support::HeadlessFixture fx;
    SceneTransitionFader* fader = nullptr;
};

TEST_F(FaderTest, FadesInLoadsAndFadesOutOverTheNewScene) {
    EXPECT_EQ(Alpha(), 0);
    fader->FadeAndLoadScene("B");
    fx.Frame(13);  // 0.26 s of the 0.5 s fade
    // A steady fade would stand at 0.26 / 0.5 = 0.52 here; the bounds leave room for easing.
    EXPECT_GT(Alpha(), 0.4f);
    EXPECT_LT(Alpha(), 0.7f);
    EXPECT_TRUE(Blocking());
    // Now 0.66 s in: the fade-in is over, B is loaded and the fade-out is running.
    fx.Frame(20);
    EXPECT_EQ(fx.engine.ActiveSceneName(), "B");
    EXPECT_EQ(services.fader, fader) << "the first fader survives";
    EXPECT_FALSE(Blocking()) << "the fade-out lets input through";
    fx.Frame(40);
    EXPECT_EQ(Alpha(), 0);
    EXPECT_FALSE(fader->Transitioning());
    bool warned = false;
    for (const auto& l : log) warned = warned || l == "[Fader] Duplicate instance, destroying this one.";
    EXPECT_TRUE(warned);
    // One child means that B's duplicate is really gone and not just unused.
    EXPECT_EQ(fx.engine.PersistentRoot().ChildCount(), 1u);
}

TEST_F(FaderTest, CancelDuringFadeInClearsTheCoverAtOnce) {
    fader->FadeAndLoadScene("B");
    // 0.2 s is well inside the fade-in, before the scene load is requested.
    fx.Frame(10);
    fader->CancelTransition();
    EXPECT_EQ(Alpha(), 0);
    EXPECT_FALSE(Blocking());
    EXPECT_FALSE(fader->coverGroup->group->interactable);
    // 60 frames are 1.2 s, long enough for a transition that was still running to reach B.
    fx.Frame(60);
    EXPECT_EQ(fx.engine.ActiveSceneName(), "A") << "the load had not started yet";
}

TEST_F(FaderTest, StoppedTimeHoldsAFade) {
    fader->FadeAndLoadScene("B");
    fx.Frame(5);
    float held = Alpha();
    fx.engine.time().timeScale = 0;
    fx.Frame(50);
    // Compared exactly, since the fade runs on scaled time and may not move at all while that
    // stands still.
    EXPECT_EQ(Alpha(), held);
    EXPECT_EQ(fx.engine.ActiveSceneName(), "A");
    fx.engine.time().timeScale = 1;
    fx.Frame(60);
    EXPECT_EQ(fx.engine.ActiveSceneName(), "B");
}

}  // namespace
