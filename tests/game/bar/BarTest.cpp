/*
 * Checks what the bottom bar shows for food, industry, culture, skills and heroes. Tests load the
 * quiet battle scene through BarScene, write numbers straight into the world or the bar, and then
 * refresh the bar or play frames before reading texts, colours, fills and pulses back. A pulse
 * runs over many fixed steps, so the tests let an earlier one end before they judge the next.
 * Hover and click tests go through the pointer instead. The two language suites run their test
 * once with 0 and once with 1.
 */
#include "game/bar/ButtomUI.h"

#include <gtest/gtest.h>

#include "game/bar/Icon.h"
#include "game/progression/Hero.h"
#include "game/progression/NewTech.h"
#include "game/settings/Texts.h"
#include "support/CaseName.h"
#include "tests/game/board/BarSceneFixture.h"

namespace {

using bar_test::BarScene;
using engine::Color;

class BarTest : public BarScene {
protected:
    // Label colours are compared for exact equality, so these must match the bar's own values to
    // the last digit.
    const Color kWhite{1, 1, 1, 1};
    const Color kRed{1, 0.25f, 0.25f, 1};
    // This and FoodColour go through `world`, which is null until a load, so call LoadWithPanel
    // first.
    std::string FoodText() const { return world->buttomUI->food->text->text->text; }
    Color FoodColour() const { return world->buttomUI->food->text->text->color; }
    // Fixed steps until a pulse that is running now has ended.
    void EndOfPulse() { fx->Frame(static_cast<int>(game::Icon::kPulseSeconds / 0.02f) + 2); }
};

TEST_F(BarTest, FoodWarnsFromFiveTurnsOnAFullRefreshButFromThreeOnATransferStep) {
    struct Case {
        int food, cost;
        bool step;  // refreshed by a transfer step that brought food up to `food`, else by AllChange
        bool warned;
    };
    // With a cost of 2 the full refresh warns at 5 x 2 = 10 and below, so 11 stays white and 10
    // turns red. A transfer step warns at 3 x 2 = 6 and below, so 10 and 7 stay white there. Zero
    // and negative food warn as well.
    const Case cases[] = {
        {12, 2, false, false}, {11, 2, false, false}, {10, 2, false, true}, {0, 2, false, true},
        {-3, 2, false, true},  {10, 2, true, false},  {7, 2, true, false},  {6, 2, true, true},
    };
    game::World& w = LoadWithPanel();
    game::ButtomUI& bar = *w.buttomUI;
    for (const Case& c : cases) {
        SCOPED_TRACE("food " + std::to_string(c.food) + " cost " + std::to_string(c.cost) +
                     (c.step ? " after a transfer step" : " after a full refresh"));
        w.foodCost = c.cost;
        bar.food->icon->AnimatorEnd();  // no pulse left over from the case before
        // 100 is far above both limits, so this refresh takes back the warning of the previous
        // case and starts no pulse.
        w.food = 100;
        bar.AllChange();
        EndOfPulse();
        ASSERT_FALSE(bar.food->icon->Pulsing());
        if (c.step) {
            // One unit short of the target, with that unit queued: for 7 the stock is set to 6 and
            // the transfer step brings it to 7. Transfer returns as soon as nothing waits, early
            // enough to see a pulse that the step began.
            w.food = c.food - 1;
            bar.ChangeResource(game::BlockKind::Food, 1);
            Transfer();
        } else {
            w.food = c.food;
            bar.AllChange();
        }
        EXPECT_EQ(FoodText(), std::to_string(c.food) + "(-" + std::to_string(c.cost) + ")");
        EXPECT_EQ(FoodColour(), c.warned ? kRed : kWhite);
        EXPECT_EQ(bar.hungry->ActiveSelf(), c.warned);
        EXPECT_EQ(bar.food->icon->Pulsing(), c.warned);
    }
}

class BarHungerLanguage : public BarTest, public ::testing::WithParamInterface<int> {};

TEST_P(BarHungerLanguage, TheHungerMarkerSpeaksThePlayersLanguage) {
    // 0 stands for Chinese and 1 for English; the same number goes into the preferences and picks
    // the expected text.
    const int english = GetParam();
    game::World& w = LoadWithPanel(english);
    EXPECT_EQ(w.buttomUI->hungryText->text->text, english ? "Hungry!" : "食物告急！");
    EXPECT_EQ(w.buttomUI->DumpState()["hungryText"], english ? "Hungry!" : "食物告急！");
}

INSTANTIATE_TEST_SUITE_P(Languages, BarHungerLanguage, ::testing::Values(0, 1), testing_support::LanguageName());

TEST_F(BarTest, TheFoodIconPulsesWhileFoodIsLowAndStopsAtTheEndOfAPulseOnceFed) {
    game::World& w = LoadWithPanel();
    game::ButtomUI& bar = *w.buttomUI;
    w.foodCost = 2;
    w.food = 10;
    bar.AllChange();
    ASSERT_TRUE(bar.food->icon->Pulsing());
    EndOfPulse();
    EXPECT_TRUE(bar.food->icon->Pulsing()) << "10 <= 5 x 2: the pulse goes on";
    // No refresh follows this write, so the icon itself has to notice at the end of its pulse that
    // 11 is above 10.
    w.food = 11;
    fx->Frame(5);
    EXPECT_TRUE(bar.food->icon->Pulsing()) << "a pulse that has begun plays to its end";
    EndOfPulse();
    EXPECT_FALSE(bar.food->icon->Pulsing());
    // A finished pulse must leave the icon at its normal size.
    EXPECT_EQ(bar.food->icon->localScale, engine::Vec2(1, 1));
}

TEST_F(BarTest, TheIndustryIconPulsesOnceAndTheCultureIconWhileATechnologyWaits) {
    game::World& w = LoadWithPanel();
    game::ButtomUI& bar = *w.buttomUI;
    // Nothing asks for another industry pulse, so the one started here must not repeat.
    bar.rock->icon->Pulse();
    EndOfPulse();
    EXPECT_FALSE(bar.rock->icon->Pulsing());

    // 17 of 15: a step of 5 overshot the need, and the rest waits.
    w.datas->nextTechNeed = 15;
    // 12 is below 15, so one step of 5 is taken and gives 17. The need is then met and the
    // transfer halts with 25 - 5 = 20 still waiting. The fill stays at 1 although 17/15 is more.
    w.culture = 12;
    bar.ChangeResource(game::BlockKind::Culture, 25);
    fx->Frame(20);
    EXPECT_EQ(w.culture, 17);
    EXPECT_EQ(bar.culture->numberWait, 20);
    EXPECT_EQ(bar.culture->text->text->text, "17/15");
    EXPECT_FLOAT_EQ(bar.cultureFill->image->fillAmount, 1.0f);
    EXPECT_TRUE(bar.techAwake->ActiveSelf());
    ASSERT_TRUE(bar.culture->icon->Pulsing());
    EndOfPulse();
    EXPECT_TRUE(bar.culture->icon->Pulsing()) << "17 >= 15: it keeps pulsing";
    w.culture = 14;  // a technology was paid for, and what waited is spent elsewhere
    // Without this the waiting 20 would flow again, since 14 is below the need, and lift culture
    // back over 15.
    bar.culture->numberWait = 0;
    EndOfPulse();
    EXPECT_FALSE(bar.culture->icon->Pulsing());

    // A full refresh starts the culture pulse only at exactly the need.
    for (int culture : {16, 15}) {
        SCOPED_TRACE(culture);
        w.culture = culture;
        bar.AllChange();
        EXPECT_EQ(bar.culture->icon->Pulsing(), culture == 15);
        // Culture below the need lets a running pulse end without a successor, so the next case
        // starts from a still icon.
        w.culture = 0;
        EndOfPulse();
    }
    w.culture = 6;
    bar.AllChange();
    EXPECT_EQ(bar.culture->text->text->text, "6/15");
    EXPECT_FLOAT_EQ(bar.cultureFill->image->fillAmount, 6.0f / 15.0f);
}

TEST_F(BarTest, SkillAndHeroSlotsShowAsManyAsThePlayerHolds) {
    game::World& w = LoadWithPanel();
    game::ButtomUI& bar = *w.buttomUI;
    ASSERT_GE(bar.skills.size(), 3u);
    // Only the count matters to the slots checked here: two entries fill slots 0 and 1 and leave
    // slot 2 empty. The test indexes slot 2, hence the size check before it.
    bar.skillNumbers = {0, 16};
    bar.UpdateSkill();
    EXPECT_TRUE(bar.skills[0]->ActiveSelf());
    EXPECT_TRUE(bar.skills[1]->ActiveSelf());
    EXPECT_FALSE(bar.skills[2]->ActiveSelf());
    EXPECT_TRUE(bar.skillWells[2]->ActiveSelf()) << "an empty slot keeps its well";
    bar.heroNumbers = {3};
    bar.UpdateHero();
    EXPECT_TRUE(bar.heroes[0]->ActiveSelf());
    EXPECT_FALSE(bar.heroes[1]->ActiveSelf());
    EXPECT_EQ(bar.DumpState()["skillsShown"], 2);
    EXPECT_EQ(bar.DumpState()["heroesShown"], 1);
}

class BarHoverLanguage : public BarTest, public ::testing::WithParamInterface<int> {};

TEST_P(BarHoverLanguage, HoveringASlotDescribesItInThePlayersLanguageAndBestrightMovesTheContent) {
    const int english = GetParam();
    game::World& w = LoadWithPanel(english);
    game::Resource& slot = *w.buttomUI->rock;
    slot.bestright = true;
    // The panel's first child carries the visible content; its position tells which side
    // `bestright` chose.
    engine::Node* content = w.mouse->information->Child(0);
    MoveTo(slot.WorldPosition());
    ASSERT_TRUE(PanelShown());
    EXPECT_EQ(PanelName(), game::Tr(english ? game::Language::English : game::Language::Chinese, slot.englishName.c_str()));
    EXPECT_EQ(PanelText(), game::Tr(english ? game::Language::English : game::Language::Chinese, slot.englishDis.c_str()));
    // The literal words are checked too, because the comparison with Tr alone would pass if both
    // sides gave the same wrong text.
    EXPECT_EQ(PanelName(), english ? "Industry" : "工业");
    EXPECT_FALSE(PanelText().empty());
    EXPECT_EQ(content->anchoredPosition, engine::Vec2(-180, 60));
    MoveTo(Away());
    EXPECT_FALSE(PanelShown());
    // Leaving the slot must also undo the shift, or the next description would open in the wrong
    // place.
    EXPECT_EQ(content->anchoredPosition, engine::Vec2(192, 60));
}

INSTANTIATE_TEST_SUITE_P(Languages, BarHoverLanguage, ::testing::Values(0, 1), testing_support::LanguageName());

TEST_F(BarTest, ClickingTheCultureSlotOpensTheTechnologiesOnlyWithEnoughCulture) {
    game::World& w = LoadWithPanel();
    ASSERT_NE(w.newTech, nullptr);
    w.datas->nextTechNeed = 15;
    engine::Vec2 at = w.buttomUI->culture->WorldPosition();
    // 14 has to come first: nothing closes the technologies between the cases, so a panel opened
    // at 15 would still be up.
    for (int culture : {14, 15}) {
        SCOPED_TRACE(culture);
        w.culture = culture;
        // Press and release at the same point make a click.
        fx->PointerDown(at);
        fx->PointerUp(at);
        EXPECT_EQ(w.newTech->IsShown(), culture >= 15);
    }
}

}  // namespace
