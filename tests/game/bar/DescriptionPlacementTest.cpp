// Descriptions and hovered cards must leave in sight what they describe: a
// hero's portrait in the bar, the food stock and the slots beside it, the
// buttons of the hero choice. Each is hovered through the real pointer path at
// several points of its rectangle, in both languages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/bar/ButtomUI.h"
#include "game/bar/Icon.h"
#include "game/bar/Resource.h"
#include "game/input/Mouse.h"
#include "game/progression/ChooseHero.h"
#include "game/progression/Hero.h"
#include "game/progression/HeroSelection.h"
#include "game/calendar/TimeScore.h"
#include "tests/game/board/BoardSceneFixture.h"

namespace {

using engine::Rect;
using engine::Vec2;

// Rectangles that only share an edge have an intersection of width 0 and do not count as
// overlapping. Only the width is looked at, so Intersect must give no positive width for
// rectangles that are apart vertically too.
bool Overlap(const Rect& a, const Rect& b) { return a.Intersect(b).width > 0; }

// Gives position and size for failure messages, in the form [x, y width x height].
std::string Describe(const Rect& r) {
    return "[" + std::to_string(r.x) + ", " + std::to_string(r.y) + " " + std::to_string(r.width) + " x " +
           std::to_string(r.height) + "]";
}

class DescriptionPlacement : public board_test::BoardScene {
protected:
    // The look-book bar of a Hero Mode game: heroes in their wells, the hero choice up.
    void LoadBar(int english) {
        // The preferences are written before the load, so the scene finds the language already set
        // when it starts.
        Prefs().SetInt("english", english);
        Prefs().SetInt("firstOpen", 1);
        fx->engine.LoadSceneNow("BarShowcaseHero");
        fx->Frame(5);
        // Each load brings a new scene, so the pointer has to be looked up again; tests here load
        // twice, and nodes taken from the first scene must not be used after the second load.
        world = static_cast<game::World*>(fx->engine.Find("World"));
        ASSERT_NE(world, nullptr);
        ASSERT_NE(world->mouse, nullptr);
    }
    // The corners (a little inside) and the centre of a rectangle.
    static std::vector<Vec2> PointsOf(const Rect& r) {
        // The inset keeps the corner points clear of the border, where a hit could go either way.
        // A rectangle from x = 10 to 50 is probed at x = 13 and 47.
        const float in = 3;
        return {r.Center(), {r.x + in, r.y + in}, {r.xMax() - in, r.y + in}, {r.x + in, r.yMax() - in},
                {r.xMax() - in, r.yMax() - in}};
    }
    // What is seen of the information panel.
    Rect Panel() const { return world->mouse->information->Child(0)->WorldRect(); }
    // Looks at the parents as well: a panel that is switched on under a hidden parent does not
    // count as shown.
    bool PanelShown() const { return world->mouse->information->ActiveInHierarchy(); }
    Rect Screen() const { return {0, 0, fx->engine.ScreenSize().x, fx->engine.ScreenSize().y}; }
    void ExpectOnScreen(const Rect& r) {
        // One unit of slack on each side absorbs rounding in the layout. On a screen 480 wide the
        // right edge may reach 481.
        EXPECT_GE(r.x, -1);
        EXPECT_GE(r.y, -1);
        EXPECT_LE(r.xMax(), Screen().xMax() + 1);
        EXPECT_LE(r.yMax(), Screen().yMax() + 1);
    }
};

TEST_F(DescriptionPlacement, AHerosDescriptionLeavesItsPortraitInSight) {
    for (int english : {0, 1}) {
        SCOPED_TRACE(english ? "English" : "Chinese");
        LoadBar(english);
        // Counts the portraits really tested, so the test cannot pass merely because no hero is in
        // the bar.
        int hovered = 0;
        for (game::Hero* hero : world->buttomUI->heroes) {
            // Slots may be null or hidden when fewer heroes are held than the bar has room for.
            if (!hero || !hero->ActiveInHierarchy()) continue;
            Rect portrait = hero->WorldRect();
            for (Vec2 at : PointsOf(portrait)) {
                fx->PointerMove(at);
                ASSERT_TRUE(PanelShown());
                SCOPED_TRACE(Describe(Panel()) + " over " + Describe(portrait));
                // The portrait is measured again here, since hovering may change its rectangle;
                // the probe points come from the one taken before the pointer arrived.
                EXPECT_FALSE(Overlap(Panel(), hero->WorldRect()));
                ExpectOnScreen(Panel());
            }
            ++hovered;
        }
        EXPECT_GT(hovered, 0);
    }
}

TEST_F(DescriptionPlacement, ASlotsDescriptionLeavesTheStocksInSight) {
    for (int english : {0, 1}) {
        SCOPED_TRACE(english ? "English" : "Chinese");
        LoadBar(english);
        game::ButtomUI& bar = *world->buttomUI;
        for (game::Resource* slot : {bar.food, bar.rock, bar.culture}) {
            SCOPED_TRACE(slot->Name());
            for (Vec2 at : PointsOf(slot->WorldRect())) {
                // PointsOf puts the centre first and computes it the same way, so the exact
                // comparison finds it. The panel is required only there; at a corner without a
                // panel the loop moves on.
                fx->PointerMove(at);
                // The hunger marker lies over the top of the food slot and takes the pointer there.
                if (at == slot->WorldRect().Center()) ASSERT_TRUE(PanelShown());
                if (!PanelShown()) continue;
                SCOPED_TRACE(Describe(Panel()));
                // All three stocks are checked for every hovered slot, its own included, so a
                // panel that clears its own slot but covers a neighbour fails.
                for (game::Resource* other : {bar.food, bar.rock, bar.culture})
                    EXPECT_FALSE(Overlap(Panel(), other->text->WorldRect())) << other->Name() << "'s stock is covered";
                EXPECT_FALSE(Overlap(Panel(), bar.rock->icon->WorldRect()));
                ExpectOnScreen(Panel());
            }
        }
    }
}

TEST_F(DescriptionPlacement, ASkillsDescriptionLeavesEverySkillInSight) {
    for (int english : {0, 1}) {
        SCOPED_TRACE(english ? "English" : "Chinese");
        LoadBar(english);
        game::ButtomUI& bar = *world->buttomUI;
        int hovered = 0;
        // Skills that are not shown are skipped as hover targets, but the wells below are checked
        // in full, so a description may not cover an empty slot either.
        for (engine::Node* skill : bar.skills) {
            if (!skill || !skill->ActiveInHierarchy()) continue;
            SCOPED_TRACE(skill->Parent()->Name());
            for (Vec2 at : PointsOf(skill->WorldRect())) {
                fx->PointerMove(at);
                ASSERT_TRUE(PanelShown());
                SCOPED_TRACE(Describe(Panel()));
                for (engine::Node* well : bar.skillWells)
                    EXPECT_FALSE(Overlap(Panel(), well->WorldRect())) << well->Name() << " is covered";
                // The year stands outside the skill slots and needs its own check, as a panel that
                // avoids the wells could still land on it.
                EXPECT_FALSE(Overlap(Panel(), bar.timeScore->yearText->WorldRect())) << "the year is covered";
                ExpectOnScreen(Panel());
            }
            ++hovered;
        }
        // At least one skill must have been hovered, or the checks above never ran.
        EXPECT_GT(hovered, 0);
    }
}

TEST_F(DescriptionPlacement, AHoveredHeroCardLeavesTheLookAtTheBoardButtonFree) {
    for (int english : {0, 1}) {
        SCOPED_TRACE(english ? "English" : "Chinese");
        LoadBar(english);
        game::ChooseHero& choose = *world->chooseHero;
        // The cards and the button belong to the large view of the hero choice, so it has to be
        // open before anything is measured.
        ASSERT_TRUE(choose.big->ActiveInHierarchy());
        engine::Node* button = choose.big->Find("Collapse");
        ASSERT_NE(button, nullptr);
        for (game::HeroSelection* card : choose.heroSelections) {
            SCOPED_TRACE(card->Name());
            // The centre is enough here: what matters is the grown card, not where the pointer
            // enters it.
            fx->PointerMove(card->WorldRect().Center());
            // Proves that the hover took effect. At its resting size a card could clear the button
            // and hide an overlap that appears only when it grows.
            ASSERT_GT(card->localScale.x, 1.0f) << "the hovered card grows";
            EXPECT_FALSE(Overlap(card->WorldRect(), button->WorldRect()))
                << Describe(card->WorldRect()) << " and " << Describe(button->WorldRect());
            engine::Node* title = choose.big->Find("Title");
            // The enlarged card must stay off the heading as well as the button, which limits its
            // growth on both counts.
            EXPECT_FALSE(Overlap(card->WorldRect(), title->WorldRect()));
        }
    }
}

}  // namespace
