/*
 * Drives the battle scene's visual effects and checks what they leave in the world: floating
 * numbers, explosions with the board's shake, rockets, the wonder light, the skill flash and the
 * area frame. A test loads the scene with LoadQuiet, triggers an effect by a call or by setting
 * fields, then advances it with fx->Frame, where one frame is one fixed step, so timings are exact
 * step counts. Numbers, explosions and rockets come from pools used as queues: the front object is
 * taken and moved to the back. That is why tests keep front() before a call and look at back()
 * after it.
 */
#include "game/effects/EffectsLayout.h"

#include <gtest/gtest.h>

#include "engine/scene/Engine.h"
#include "engine/ui/Painter.h"
#include "game/board/Block.h"
#include "game/effects/Boom.h"
#include "game/effects/Buff.h"
#include "game/effects/FloatUI.h"
#include "game/effects/KuanRange.h"
#include "game/effects/Rocket.h"
#include "game/effects/RotateLight.h"
#include "game/effects/Sound.h"
#include "tests/game/board/BoardSceneFixture.h"

namespace {

using board_test::BoardScene;
using engine::Vec2;

// Helpers over the loaded scene; they read world, so a test has to load the scene before calling
// them.
class EffectsTest : public BoardScene {
protected:
    static int Shown(const std::vector<game::FloatUI*>& pool) {
        int n = 0;
        for (auto* f : pool) n += f->ActiveSelf();
        return n;
    }
    // A pool entry is only the carrier that is placed and shown; the Rocket sits below it as a
    // child. The cast is unchecked, so the entry must have a child "Rocket" of that type.
    game::Rocket& RocketOf(engine::Node* pooled) { return *static_cast<game::Rocket*>(pooled->Find("Rocket")); }
    // Counts over the whole history, not since the last call, so a test that wants only new sounds
    // has to compare with an earlier count.
    int Plays(const game::Clip& clip) const {
        int n = 0;
        for (const auto& c : world->sound->History()) n += c == clip;
        return n;
    }
    float LightAlpha() const { return world->light1->image1->image->color.a; }
};

TEST_F(EffectsTest, FloatingNumbersTakeTheOldestOfThePoolAndShowTheResourceIcon) {
    game::World& w = LoadQuiet();
    const int pool = static_cast<int>(w.floatUIs.size());
    ASSERT_GT(pool, 2);
    game::FloatUI* oldest = w.floatUIs.front();
    w.SetFloatUI({100, 200}, game::BlockKind::Food, 30);
    EXPECT_EQ(w.floatUIs.back(), oldest) << "the one taken goes to the end";
    EXPECT_TRUE(oldest->ActiveSelf());
    // The number starts 20 above the given point: y 200 becomes 220. No frame has run yet, so the
    // rise has not added anything.
    EXPECT_EQ(oldest->anchoredPosition, Vec2(100, 220));
    EXPECT_EQ(oldest->text->text->text, "30");
    EXPECT_EQ(oldest->image->image->picture, w.sprites[72]);
    struct IconCase {
        game::BlockKind kind;
        int sheet;
    };
    for (IconCase c : {IconCase{game::BlockKind::Culture, 74}, IconCase{game::BlockKind::Industry, 73}}) {
        SCOPED_TRACE(c.kind);
        w.SetFloatUI({0, 0}, c.kind, 1);
        EXPECT_EQ(w.floatUIs.back()->image->image->picture, w.sprites[c.sheet]);
    }
    // Another kind keeps the icon its object showed last.
    game::FloatUI* next = w.floatUIs.front();
    // Gives the next object a known icon first, so that the check after the Bomb call can tell
    // "left alone" from "set to something else".
    next->image->image->picture = w.sprites[73];
    w.SetFloatUI({0, 0}, game::BlockKind::Bomb, 1);
    EXPECT_EQ(next->image->image->picture, w.sprites[73]);
    // Fill the pool, then one more: the first again, moved to its new place in mid-rise.
    for (int i = 4; i < pool; ++i) w.SetFloatUI({0, 0}, game::BlockKind::Culture, i);
    EXPECT_EQ(Shown(w.floatUIs), pool);
    EXPECT_EQ(w.floatUIs.front(), oldest);
    w.SetFloatUI({-300, -300}, game::BlockKind::Culture, 99);
    EXPECT_EQ(oldest->anchoredPosition, Vec2(-300, -280));
    EXPECT_EQ(oldest->text->text->text, "99");
    EXPECT_EQ(w.DumpState()["effects"]["floats"].size(), static_cast<size_t>(pool));
    fx->Frame(100);
    EXPECT_EQ(Shown(w.floatUIs), 0) << "each hides itself at the end of its rise";
}

TEST_F(EffectsTest, ExplosionsRestartTheShakeWithoutUndoingItAndCountTheBombs) {
    game::World& w = LoadQuiet();
    // Three offsets that add up to zero, so an undisturbed shake ends where it began, while each
    // prefix gives a distinct position: (10, 0), then (6, 2), then (0, 0).
    w.worldShakes = {{10, 0}, {-4, 2}, {-6, -2}};
    const Vec2 home = w.board->anchoredPosition;
    game::Boom* first = w.booms.front();
    w.BoomHere({50, 60});
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_EQ(first->anchoredPosition, Vec2(50, 100));
    EXPECT_EQ(w.booms.back(), first);
    EXPECT_EQ(w.shakeCount, 1);
    fx->Frame(2);
    // Two of the three offsets are applied: 10 - 4 = 6 and 0 + 2 = 2. The third, which would bring
    // the board home, is still to come when the next explosion starts.
    EXPECT_EQ(w.board->anchoredPosition, home + Vec2(6, 2));
    w.BoomHere({0, 0});  // the second restarts from the first offset
    EXPECT_EQ(w.shakeCount, 1);
    EXPECT_NE(w.booms.back(), first);
    fx->Frame(1);
    EXPECT_EQ(w.board->anchoredPosition, home + Vec2(16, 2)) << "offsets already applied stay";
    fx->Frame(5);
    EXPECT_EQ(w.shakeCount, 0);
    // The restarted run applies all three offsets and adds zero, so the (6, 2) left from the
    // interrupted first run remains. Home is not restored; only a complete run cancels itself out.
    EXPECT_EQ(w.board->anchoredPosition, home + Vec2(6, 2));
    EXPECT_EQ(w.datas->nuclearBomb, 2);
    EXPECT_EQ(Plays(w.sound->otherSounds[0]), 2);
    fx->Frame(60);
    EXPECT_FALSE(first->ActiveSelf()) << "the blast hides at its end";
    EXPECT_TRUE(w.DumpState()["effects"]["booms"].empty());
}

TEST_F(EffectsTest, TheScenesShakeBringsTheBoardBackToItsPlace) {
    game::World& w = LoadQuiet();
    const Vec2 home = w.board->anchoredPosition;
    w.BoomHere({0, 0});
    // Two frames more than the table has offsets, so the run is certainly over. The comparison
    // allows a small tolerance because the offsets are summed in floating point.
    fx->Frame(static_cast<int>(w.worldShakes.size()) + 2);
    EXPECT_EQ(w.shakeCount, 0);
    EXPECT_NEAR(w.board->anchoredPosition.x, home.x, 1e-3);
    EXPECT_NEAR(w.board->anchoredPosition.y, home.y, 1e-3);
}

TEST_F(EffectsTest, ARocketPaysFiftyCultureOnceAtLiftOffAndIsGoneAThousandStepsLater) {
    game::World& w = LoadQuiet();
    // Puts the need far above the 50 culture paid here, so the payment cannot reach it during the
    // test.
    w.datas->nextTechNeed = 1000;
    engine::Node* pooled = w.rockets.front();
    game::Rocket& rocket = RocketOf(pooled);
    w.RocketHere({-200, -100});
    EXPECT_TRUE(pooled->ActiveSelf());
    EXPECT_EQ(pooled->anchoredPosition, Vec2(-200, -100));
    int steps = 0;
    // The limit of 200 keeps a rocket that never lifts off from hanging the test; the assertion
    // after the loop then reports it.
    while (!rocket.fly && steps < 200) {
        fx->Frame();
        ++steps;
    }
    ASSERT_TRUE(rocket.fly);
    EXPECT_EQ(rocket.flyCount, 1) << "the lift-off frame's fixed step is the first of the flight";
    EXPECT_EQ(Plays(rocket.move), 1);
    EXPECT_EQ(Plays(rocket.fire), 1);
    // Culture first waits in the bar and is then moved into the world's total, so only the sum of
    // the two is independent of how far the transfer has got.
    EXPECT_EQ(w.buttomUI->culture->numberWait + w.culture, 50);
    EXPECT_EQ(w.floatUIs.back()->text->text->text, "50");
    EXPECT_EQ(w.floatUIs.back()->image->image->picture, w.sprites[74]);
    EXPECT_EQ(rocket.setSpeed, 100);
    fx->Frame(10);
    EXPECT_EQ(rocket.speed, 11);
    // Speed grows by one per step, so after 11 steps the rocket has climbed 0.15 x (1 + 2 + ... +
    // 11) = 0.15 x 66 = 9.9, from -100 to -90.1.
    EXPECT_NEAR(pooled->anchoredPosition.y, -100 + 0.15f * (11 * 12 / 2), 1e-3) << "0.15 x speed per step";
    // flyCount stands at 11; 988 more steps make 999, the last one on which the rocket is still
    // shown. The single frame after that is the thousandth, which hides it and sets the count back
    // to 0.
    fx->Frame(1000 - 12);
    EXPECT_TRUE(pooled->ActiveSelf());
    fx->Frame(1);
    EXPECT_FALSE(pooled->ActiveSelf());
    EXPECT_EQ(rocket.flyCount, 0);
    EXPECT_TRUE(rocket.fly) << "the flag stays; the hidden rocket no longer moves";
    // Moves the waiting culture into the total, so that a second payment anywhere in the flight
    // would show up as more than 50.
    Transfer();
    EXPECT_EQ(w.culture, 50) << "paid once";
    EXPECT_EQ(w.datas->cultureProduction, 50);
}

TEST_F(EffectsTest, TheVictoryRocketFliesSilentlyAndPaysNothing) {
    game::World& w = LoadQuiet();
    engine::Node* pooled = w.rockets.front();
    game::Rocket& rocket = RocketOf(pooled);
    // Both fields are set before the launch, and RocketHere must leave them alone. Without a
    // preset, the top speed was 100 in the previous test.
    rocket.vectory = true;
    rocket.setSpeed = 40;
    // Taken just before the launch, so sounds from loading the scene do not count against the
    // rocket.
    size_t sounds = w.sound->History().size();
    w.RocketHere({0, 0});
    fx->Frame(200);
    EXPECT_TRUE(rocket.fly);
    EXPECT_EQ(rocket.speed, 40) << "a set top speed is kept";
    EXPECT_EQ(w.buttomUI->culture->numberWait, 0);
    EXPECT_EQ(w.sound->History().size(), sounds);
}

TEST_F(EffectsTest, ARocketTakenOverInFlightLaunchesAgainAndPaysAgain) {
    game::World& w = LoadQuiet();
    w.datas->nextTechNeed = 1000;
    // Launches the whole pool, which brings the first rocket back to the front. The 100 frames
    // that follow are enough for lift-off and payment but far from the thousand steps of a flight,
    // so the next call has to take a rocket still in the air.
    for (size_t i = 0; i < w.rockets.size(); ++i) w.RocketHere({0, 0});
    fx->Frame(100);
    int paid = w.buttomUI->culture->numberWait + w.culture;
    EXPECT_EQ(paid, 50 * static_cast<int>(w.rockets.size()));
    engine::Node* reused = w.rockets.front();
    w.RocketHere({300, 0});
    EXPECT_EQ(reused->anchoredPosition, Vec2(300, 0));
    EXPECT_FALSE(RocketOf(reused).fly) << "back on the pad";
    fx->Frame(100);
    // Payment belongs to a launch, not to a rocket: the reused one adds another 50, while the
    // others, still flying, add nothing more.
    EXPECT_EQ(w.buttomUI->culture->numberWait + w.culture, paid + 50);
}

TEST_F(EffectsTest, TheWonderLightWaitsFadesInThenOutAndRefreshesTheSkillBar) {
    game::World& w = LoadQuiet();
    game::RotateLight& light = *w.light1;
    // The second skill has two uses but its button is still hidden, because nothing has refreshed
    // the bar since. The button therefore shows when the refresh happens.
    w.buttomUI->skillNumbers = {0, 2};
    light.Build();
    EXPECT_FLOAT_EQ(LightAlpha(), 0);
    EXPECT_EQ(light.image2->image->color, engine::Color(0.79f, 0.74f, 0.54f, 0));
    struct Step {
        int after;  // fixed steps since Build
        float alpha;
    };
    // Five steps of waiting, then 0.02 per step for 25 steps up to 0.5 at step 30, then 0.01 less
    // per step. Step 31 gives 0.49, step 79 gives 0.01, and step 80 reaches zero and hides the
    // light.
    const Step timeline[] = {{5, 0}, {6, 0.02f}, {29, 0.48f}, {30, 0.5f}, {31, 0.49f}, {79, 0.01f}};
    int done = 0;
    for (const Step& s : timeline) {
        SCOPED_TRACE(s.after);
        // The table holds steps counted from Build, so only the difference to the previous row is
        // played: 5, 1, 23, 1, 1 and 48.
        fx->Frame(s.after - done);
        done = s.after;
        EXPECT_NEAR(LightAlpha(), s.alpha, 1e-5);
        EXPECT_TRUE(light.ActiveSelf());
    }
    EXPECT_FALSE(w.buttomUI->skills[1]->ActiveSelf()) << "the bar is refreshed only when the light is gone";
    fx->Frame(1);
    EXPECT_FALSE(light.ActiveSelf());
    EXPECT_EQ(light.disAppear, 51);
    EXPECT_TRUE(w.buttomUI->skills[1]->ActiveSelf());
}

TEST_F(EffectsTest, AWonderBuiltWhileTheLightFadesRestartsItAndTheShortVariantsFadeFromHalf) {
    game::World& w = LoadQuiet();
    game::RotateLight& light = *w.light1;
    light.Build();
    // Step 40 lies in the fade-out, which began after step 30. The second Build must drop the
    // alpha back to 0 and run the full 80 steps again, not just the 40 that were left.
    fx->Frame(40);
    light.Build();
    EXPECT_EQ(light.disAppear, 80);
    EXPECT_FLOAT_EQ(LightAlpha(), 0);
    fx->Frame(79);
    EXPECT_TRUE(light.ActiveSelf());
    fx->Frame(1);
    EXPECT_FALSE(light.ActiveSelf());

    for (bool ifDisAppear : {true, false}) {
        SCOPED_TRACE(ifDisAppear);
        light.StartLight(ifDisAppear);
        EXPECT_FLOAT_EQ(LightAlpha(), 0.5f);
        fx->Frame(1);
        EXPECT_NEAR(LightAlpha(), ifDisAppear ? 0.49f : 0.5f, 1e-5);
        // With true the light loses 0.01 from the first step and is gone after 1 + 49 = 50 steps.
        // With false the first step leaves it at 0.5, and it is gone one step later, after 51.
        fx->Frame(ifDisAppear ? 49 : 50);
        EXPECT_FALSE(light.ActiveSelf());
    }
    light.stay = true;
    light.StartLight(true);
    fx->Frame(100);
    EXPECT_TRUE(light.ActiveSelf()) << "a staying light never fades";
    EXPECT_FLOAT_EQ(LightAlpha(), 0.5f);
}

TEST_F(EffectsTest, TheSkillFlashPlaysOnceAndHides) {
    game::World& w = LoadQuiet();
    Vec2 at = Cell(2, 3).WorldPosition();
    w.buff->FlashAt(at);
    EXPECT_TRUE(w.buff->ActiveSelf());
    EXPECT_NEAR(w.buff->WorldPosition().x, at.x, 1e-3);
    // Brackets the end of the animation instead of fixing it: still visible after 30 frames,
    // hidden by 40.
    fx->Frame(30);
    EXPECT_TRUE(w.buff->ActiveSelf());
    fx->Frame(10);
    EXPECT_FALSE(w.buff->ActiveSelf());
}

// The table gives the region's size, the pointed cell and the expected first and last framed
// cells, both inclusive. Skill 8 at (5, 5) frames 4 to 6, three cells, so 3 x 87 = 261. Near a
// border the frame stays inside the region: hero 5 at (4, 4) of a 5 x 5 region gets 1 to 4, so 4 x
// 87 = 348. A single cell is framed at 95 instead of 87.
TEST_F(EffectsTest, TheAreaFrameCoversTheReachOfTheDraggedSkillOrHero) {
    struct Case {
        const char* what;
        bool skill, hero;
        int number, wide, hight, x, y;
        int left, right, down, up;
        // Zero means the size is worked out from the frame's own cell counts, at 87 per cell.
        float size;  // framed width and height
    };
    const Case cases[] = {
        {"skill 14 in the corner", true, false, 14, 10, 10, 0, 0, 0, 2, 0, 2, 261},
        {"skill 8", true, false, 8, 10, 10, 5, 5, 4, 6, 4, 6, 261},
        {"skill 9 in the low quadrant", true, false, 9, 10, 10, 3, 1, 0, 4, 0, 4, 435},
        {"skill 9 in the high quadrant", true, false, 9, 10, 10, 5, 9, 5, 9, 5, 9, 435},
        {"hero 5 on the first region", false, true, 5, 5, 5, 4, 4, 1, 4, 1, 4, 348},
        {"hero 18", false, true, 18, 10, 10, 5, 5, 3, 7, 3, 7, 435},
        {"hero 20 cut by the wide region", false, true, 20, 10, 5, 8, 2, 5, 9, 0, 4, 0},
        {"skill 2: one cell", true, false, 2, 5, 5, 1, 1, 1, 1, 1, 1, 95},
        {"hero 9: one cell", false, true, 9, 5, 5, 3, 2, 3, 3, 2, 2, 95},
    };
    game::World& w = LoadQuiet();
    game::KuanRange& frame = *w.kuanRange;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one loaded world, so each row must set every input the frame depends on;
        // a flag left from the row before would choose another reach.
        w.wideLimit = c.wide;
        w.hightLimit = c.hight;
        frame.skill = c.skill;
        frame.hero = c.hero;
        frame.number = c.number;
        w.showingBlock = &Cell(c.x, c.y);
        // The frame follows the fields only when a frame runs, so its bounds are stale until then.
        fx->Frame();
        ASSERT_TRUE(frame.image->ActiveSelf());
        EXPECT_EQ(frame.left, c.left);
        EXPECT_EQ(frame.right, c.right);
        EXPECT_EQ(frame.down, c.down);
        EXPECT_EQ(frame.up, c.up);
        Vec2 size = c.size > 0 ? Vec2(c.size, c.size) : Vec2(87.0f * frame.wide, 87.0f * frame.hight);
        EXPECT_EQ(frame.image->sizeDelta, size);
        // Centred on the framed cells.
        Vec2 centre = (Cell(c.left, c.down).WorldPosition() + Cell(c.right, c.up).WorldPosition()) * 0.5f;
        EXPECT_NEAR(frame.image->WorldPosition().x, centre.x, 0.01);
        EXPECT_NEAR(frame.image->WorldPosition().y, centre.y, 0.01);
    }
    // Nothing dragged, or a cell outside the region: no frame.
    w.wideLimit = w.hightLimit = 5;
    // The hero flag and number of the last case are still set, so the cell outside the 5 x 5
    // region is the only reason for hiding the frame.
    w.showingBlock = &Cell(6, 6);
    fx->Frame();
    EXPECT_FALSE(frame.image->ActiveSelf());
    frame.skill = frame.hero = false;
    // This cell is inside the region, which leaves the cleared flags as the only reason.
    w.showingBlock = &Cell(1, 1);
    fx->Frame();
    EXPECT_FALSE(frame.image->ActiveSelf());
}

// The frame of a hero's 5 x 5 passes behind the blocks' pictures, never across them.
TEST_F(EffectsTest, TheAreaFrameLiesUnderTheBlocksItFrames) {
    game::World& w = LoadQuiet();
    // Blocks on the frame's edge and inside it.
    Put({{0, 0, game::BlockKind::Food, 1}, {2, 4, game::BlockKind::Industry, 1}, {2, 2, game::BlockKind::Culture, 1}});
    game::KuanRange& frame = *w.kuanRange;
    frame.hero = true;
    frame.number = 5;
    w.showingBlock = &Cell(2, 2);
    fx->Frame();
    ASSERT_TRUE(frame.image->ActiveSelf());
    std::vector<engine::DrawItem> items;
    // The items come out in drawing order, so a higher index is painted later and lies on top.
    fx->engine.painter().Collect(fx->engine, items);
    int framed = -1, pictures = 0;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].node == frame.image) framed = static_cast<int>(i);
    // Stays -1 if the frame was not collected at all, in which case every comparison below would
    // pass without meaning.
    ASSERT_GE(framed, 0);
    for (size_t i = 0; i < items.size(); ++i) {
        auto* cell = dynamic_cast<game::Block*>(items[i].node->Parent());
        // Keeps only the items that are a board cell's own picture. Other nodes have no Block as
        // parent or are not its image, and a block with onMouse set is left out of the rule.
        if (!cell || items[i].node != cell->image || cell->onMouse) continue;
        ++pictures;
        EXPECT_GT(static_cast<int>(i), framed) << cell->Name() << "'s picture is drawn under the frame";
    }
    EXPECT_GT(pictures, 0) << "the start board has blocks to frame";
}

}  // namespace
