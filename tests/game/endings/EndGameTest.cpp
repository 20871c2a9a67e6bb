// The game-over screen after starvation: its texts, its sound once, and the
// hold anywhere that returns to the menu after 1.5 seconds of real time.
#include "game/bar/ButtomUI.h"
#include "game/calendar/TimeScore.h"
#include "tests/game/board/MoveFixture.h"

namespace board_test {
namespace {

// Brings the game to its game-over screen and reads what the screen leaves in the scene and in the
// sound history.
class EndGameScene : public MoveScene {
protected:
    // Starves the civilisation and plays until the screen is up.
    game::EndGame& Lose(int era = 0) {
        // Loads the scene afresh, so a test can lose several times in a loop, even after the last
        // round ended in the menu. References from an earlier call must not be used after this.
        LoadStill();
        if (era != 0) {
            // The era is set before the starvation, so it is already in place when the screen
            // appears. Era 0 is left as the scene loads it.
            game::TimeScore& calendar = *world->buttomUI->timeScore;
            calendar.backAge = era;
            calendar.UpdateTime();
        }
        world->food = -1;
        // The limit of 200 frames ends the wait if the civilisation does not die; the expectations
        // below then fail instead of the test hanging.
        for (int i = 0; i < 200 && !world->dead; ++i) fx->Frame();
        EXPECT_TRUE(world->dead);
        EXPECT_TRUE(world->endGame->ActiveInHierarchy());
        fx->Frame();
        return *world->endGame;
    }
    int GameOverSounds() {
        const auto& clips = world->sound->otherSounds;
        int n = 0;
        for (const auto& c : world->sound->History()) n += c == clips[game::EndGame::kEndSound];
        return n;
    }
    std::string Scene() { return fx->engine.ActiveSceneName(); }
};

struct HoldCase {
    const char* what;
    int pointer;
    float timeScale;
};

TEST_F(EndGameScene, HoldingOneAndAHalfSecondsOfRealTimeReturnsToTheMenu) {
    const HoldCase cases[] = {
        {"mouse", kMouse, 1}, {"finger", 0, 1}, {"mouse, game clock stopped", kMouse, 0}};
    for (const HoldCase& c : cases) {
        SCOPED_TRACE(c.what);
        game::EndGame& screen = Lose();
        // Stopped only once the screen is up, so the game itself is lost at normal speed.
        fx->engine.time().timeScale = c.timeScale;
        // Anywhere, also over the board.
        Vec2 p = At(2, 2);
        Down(p, c.pointer);
        EXPECT_FLOAT_EQ(screen.fillAmount, 0) << "the frame of the press adds nothing";
        fx->Frame(70);
        // 70 frames of 20 ms are 1.4 of the 1.5 seconds, a gauge of about 0.933, so the game scene
        // must still be active.
        EXPECT_NEAR(screen.fillAmount, 70 * 0.02f / 1.5f, 1e-3f);
        EXPECT_NEAR(screen.fill->image->fillAmount, screen.fillAmount, 1e-6f);
        EXPECT_EQ(Scene(), "SampleScene");
        // The full time is 75 frames; 70 + 6 = 76 leaves one frame for rounding. The screen
        // belongs to the scene that has now gone and is not read again.
        fx->Frame(6);
        EXPECT_EQ(Scene(), "Menu");
        // Let go: a finger left on the screen would keep the next mouse press from counting.
        Up(p, c.pointer);
        // The engine is shared by all cases, and the next one has to lose with the clock running.
        fx->engine.time().timeScale = 1;
    }
}

TEST_F(EndGameScene, ReleasingEarlyEmptiesTheGaugeAndTheNextHoldStartsFromNothing) {
    game::EndGame& screen = Lose();
    Down({200, 100});
    fx->Frame(40);
    EXPECT_GT(screen.fillAmount, 0.5f);
    Up({200, 100});
    EXPECT_FLOAT_EQ(screen.fillAmount, 0);
    EXPECT_FLOAT_EQ(screen.fill->image->fillAmount, 0);
    Down({200, 100});
    fx->Frame(10);
    EXPECT_NEAR(screen.fillAmount, 10 * 0.02f / 1.5f, 1e-3f);
    // The second hold reaches 50 frames, 1 second. Had the first 40 been kept, 90 frames or 1.8
    // seconds would have loaded the menu.
    fx->Frame(40);
    EXPECT_EQ(Scene(), "SampleScene") << "only the second hold counts";
}

TEST_F(EndGameScene, LosingFocusOrPausingDuringAHoldResetsTheGauge) {
    for (auto [lose, regain] : {std::pair{InputEventType::FocusLost, InputEventType::FocusGained},
                                std::pair{InputEventType::Paused, InputEventType::Resumed}}) {
        SCOPED_TRACE(static_cast<int>(lose));
        game::EndGame& screen = Lose();
        Down({200, 100});
        fx->Frame(50);
        fx->Inject(lose, {200, 100});
        fx->Frame();
        EXPECT_FLOAT_EQ(screen.fillAmount, 0);
        fx->Inject(regain, {200, 100});
        // 60 frames are 1.2 seconds, too short for the menu by themselves. Together with the
        // second held before the interruption they would make 2.2, so staying in the scene proves
        // that the earlier time was dropped.
        fx->Frame(60);
        EXPECT_EQ(Scene(), "SampleScene");
        EXPECT_LT(screen.fillAmount, 1);
    }
}

TEST_F(EndGameScene, TheEndSoundPlaysOnceHoweverLongTheScreenStays) {
    Lose();
    // Six seconds of the screen standing open, many frames in which a sound started per frame
    // would be counted again.
    fx->Frame(300);
    EXPECT_EQ(GameOverSounds(), 1);
    EXPECT_EQ(world->endGame->endAmount, 1);
    // The era's music has given way to the game over's, which goes on.
    const game::TimeScore& calendar = *world->buttomUI->timeScore;
    ASSERT_TRUE(calendar.audioSource && calendar.audioSource->Clip());
    EXPECT_EQ(calendar.audioSource->Clip()->Name(), "musicGameOver");
    EXPECT_TRUE(calendar.audioSource->IsPlaying());
}

TEST_F(EndGameScene, TextsFollowTheLanguage) {
    struct Case {
        int english;
        const char* title;
        const char* text;
    };
    for (const Case& c : {Case{1, "Game Over", "Hold to return to menu."}, Case{0, "文明陨落", "长按返回主菜单"}}) {
        SCOPED_TRACE(c.text);
        Prefs().SetInt("english", c.english);
        // Marks this as not the first start, so the stored language is used. Both settings have to
        // be written before Lose, which loads the scene.
        Prefs().SetInt("firstOpen", 1);
        game::EndGame& screen = Lose();
        EXPECT_EQ(screen.title->text->text, c.title);
        EXPECT_EQ(screen.text->text->text, c.text);
    }
}

// The window names the era the civilisation fell in, as the bar shows it,
// and shows that era's picture.
TEST_F(EndGameScene, TheScreenShowsTheEraTheGameEndedIn) {
    struct Case {
        int english;
        int era;
    };
    for (const Case& c : {Case{1, 0}, Case{0, 0}, Case{1, 4}, Case{0, 6}}) {
        SCOPED_TRACE(std::to_string(c.english) + " in era " + std::to_string(c.era));
        Prefs().SetInt("english", c.english);
        Prefs().SetInt("firstOpen", 1);
        game::EndGame& screen = Lose(c.era);
        game::TimeScore& calendar = *world->buttomUI->timeScore;
        // The expected text is read from the bar instead of being spelled out, so the check holds
        // in either language and for any era: the two must agree, whatever the wording.
        const std::string name = calendar.ageText->text->text, year = calendar.yearText->text->text;
        ASSERT_FALSE(name.empty());
        ASSERT_FALSE(year.empty());
        EXPECT_EQ(screen.era->text->text, name + " · " + year);
        EXPECT_EQ(screen.eraPicture->image->picture, "Pictures/Eras/era_" + std::to_string(c.era));
        EXPECT_EQ(screen.DumpState()["era"], name + " · " + year);
    }
}

}  // namespace
}  // namespace board_test
