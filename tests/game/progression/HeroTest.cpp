// A hero slot of the bottom bar: what a drag shows while it is carried, what
// a drop where no cell is does (nothing), and the description on hover.
#include "game/progression/Hero.h"

#include "game/effects/KuanRange.h"
#include "game/input/Mouse.h"
#include "game/progression/Skill.h"
#include "support/CaseName.h"
#include "tests/game/progression/HeroSceneFixture.h"

namespace hero_test {
namespace {

class HeroSlotTest : public HeroScene {
protected:
    // Slots are looked up on each call, so the helpers work only after the scene has been loaded.
    game::Hero& Slot(int i) { return *world->buttomUI->heroes[i]; }
    std::string SlotPicture(int i) { return Slot(i).image->image->picture; }
    // The pointer moves in a frame of its own first, so the slot is already under it when the
    // button goes down.
    void Press(engine::Vec2 at) {
        fx->Inject(engine::InputEventType::MouseMove, at);
        fx->Frame();
        fx->Inject(engine::InputEventType::MouseDown, at);
        fx->Frame();
    }
    void MoveTo(engine::Vec2 at) {
        fx->Inject(engine::InputEventType::MouseMove, at);
        fx->Frame();
    }
    void ReleaseAt(engine::Vec2 at) {
        fx->Inject(engine::InputEventType::MouseUp, at);
        fx->Frame();
    }
};

TEST_F(HeroSlotTest, SlotsShowTheHeldHeroesInOrder) {
    LoadHero();
    Give({7, 3});
    EXPECT_TRUE(Slot(0).ActiveSelf());
    EXPECT_TRUE(Slot(1).ActiveSelf());
    EXPECT_FALSE(Slot(2).ActiveSelf());
    EXPECT_EQ(Slot(0).number, 7);
    // The picture name carries the hero number padded to two digits.
    EXPECT_EQ(SlotPicture(0), "Pictures/Heroes/hero_07");
    EXPECT_EQ(SlotPicture(1), "Pictures/Heroes/hero_03");
}

TEST_F(HeroSlotTest, ACarriedHeroShowsItsPortraitAndItsReach) {
    LoadHero();
    Give({5});
    Press(SlotCentre(0));
    MoveTo(CellCentre(4, 4));
    fx->Frame();  // the frame follows the cell the pointer controller found in the frame before
    EXPECT_TRUE(Slot(0).holding);
    EXPECT_EQ(SlotPicture(0), "Pictures/Heroes/hero_empty") << "the slot is empty while its hero is carried";
    // The portrait that follows the pointer is the mouse's skill node, not the slot, so the two
    // pictures are checked apart.
    game::Skill* ghost = world->mouse->skill;
    ASSERT_NE(ghost, nullptr);
    EXPECT_TRUE(ghost->ActiveSelf());
    // The cast makes the lookup of image start at the Node base class, whose member holds the
    // picture.
    EXPECT_EQ(static_cast<engine::Node*>(ghost)->image->picture, "Pictures/Heroes/hero_05");
    game::KuanRange& frame = *world->kuanRange;
    EXPECT_TRUE(frame.hero);
    EXPECT_EQ(frame.number, 5);
    // Hero 5 reaches three cells; on the 5 x 5 start region that is cells 1-4.
    EXPECT_EQ(frame.left, 1);
    EXPECT_EQ(frame.right, 4);
    EXPECT_EQ(frame.down, 1);
    EXPECT_EQ(frame.up, 4);
    // The frame spans four cells each way, so it has to be square.
    EXPECT_EQ(frame.image->sizeDelta, engine::Vec2(348, 348));
    EXPECT_EQ(world->sound->History().back(), world->sound->moveSounds[5]) << "the pick-up sound";

    // The drop ends the carry, and both the portrait and the range frame must go with it.
    ReleaseAt(CellCentre(4, 4));
    EXPECT_FALSE(ghost->ActiveSelf());
    EXPECT_FALSE(frame.hero);
    EXPECT_FALSE(frame.image->ActiveSelf());
}

// Places where a hero may be let go that are no board cell in play.
struct MissedDrop {
    const char* name;
    // A function and not a point, because positions can be read only once the scene is loaded.
    std::function<engine::Vec2(HeroSlotTest&)> where;
};
void PrintTo(const MissedDrop& d, std::ostream* os) { *os << d.name; }

class HeroSlotMissedDrop : public HeroSlotTest, public ::testing::WithParamInterface<MissedDrop> {};

TEST_P(HeroSlotMissedDrop, ADropWhereNoCellIsKeepsTheHero) {
    const MissedDrop& d = GetParam();
    LoadHero();
    // Hero 15 would add 100 to this stock, so a wrong action would show as 250.
    world->food = 150;
    Give({15});
    DragSlotTo(0, d.where(*this));
    // Gives an action that was started by mistake time to play before the checks.
    for (int i = 0; i < 60; ++i) fx->Frame();
    EXPECT_FALSE(world->heroShow->ActiveSelf());
    EXPECT_EQ(world->buttomUI->heroNumbers, std::vector<int>{15});
    EXPECT_TRUE(Slot(0).ActiveSelf());
    EXPECT_EQ(SlotPicture(0), "Pictures/Heroes/hero_15");
    EXPECT_EQ(FoodTotal(), 150) << "the hero did not act";
    EXPECT_FALSE(world->mouse->skill->ActiveSelf());
}

// Cell (7, 7) has a place on the 10 x 10 grid but lies outside the 5 x 5 start region, so it
// counts as no cell.
INSTANTIATE_TEST_SUITE_P(
    Places, HeroSlotMissedDrop,
    ::testing::Values(
        MissedDrop{"on the bottom bar", [](HeroSlotTest& t) { return t.world->buttomUI->culture->WorldRect().Center(); }},
        MissedDrop{"beside the board", [](HeroSlotTest& t) { return t.CellCentre(0, 0) - engine::Vec2(200, 0); }},
        MissedDrop{"on a cell outside the active region", [](HeroSlotTest& t) { return t.CellCentre(7, 7); }}),
    testing_support::NameOfCase());

TEST_F(HeroSlotTest, AHeroNumberOutsideTheTableCannotBePickedUp) {
    LoadHero();
    // The size of the table is the first number past its end, the closest wrong value.
    Give({static_cast<int>(world->datas->heroJsons.size())});
    Press(SlotCentre(0));
    EXPECT_FALSE(Slot(0).holding);
    // No drag may begin either, or the pointer would stay tied to a hero that doesn't exist.
    EXPECT_EQ(world->mouse->DragOwner(), nullptr);
}

TEST_F(HeroSlotTest, HoveringDescribesTheHeroBelowThePointer) {
    LoadHero();
    // Set before the pointer moves, because the texts are compared with the English fields.
    Menu().english = 1;
    Give({9});
    MoveTo(SlotCentre(0));
    EXPECT_EQ(world->showingHero, &Slot(0));
    EXPECT_FLOAT_EQ(Slot(0).localScale.x, game::Hero::kHighlightScale);
    ASSERT_TRUE(world->mouse->information->ActiveSelf());
    EXPECT_EQ(world->mouse->inforName->text->text, world->datas->heroJsons[9].englishName);
    EXPECT_EQ(world->mouse->inforDiscrption->text->text, world->datas->heroJsons[9].englishDis);
    // The box is shifted down by 150 for a hero and must return to (0, 0) when the pointer leaves,
    // as the last check of this test asks.
    EXPECT_EQ(world->mouse->information->anchoredPosition, engine::Vec2(0, -150));

    MoveTo(CellCentre(2, 2));
    EXPECT_EQ(world->showingHero, nullptr);
    EXPECT_FLOAT_EQ(Slot(0).localScale.x, 1);
    EXPECT_FALSE(world->mouse->information->ActiveSelf());
    EXPECT_EQ(world->mouse->information->anchoredPosition, engine::Vec2(0, 0));
}

TEST_F(HeroSlotTest, HoveringDuringADragDescribesNothing) {
    LoadHero();
    Give({9, 4});
    Press(SlotCentre(0));
    // Slot 1 holds hero 4 and would be described at any other time; the hero being carried from
    // slot 0 prevents it.
    MoveTo(SlotCentre(1));
    EXPECT_EQ(world->showingHero, nullptr);
    EXPECT_FALSE(world->mouse->information->ActiveSelf());
    EXPECT_FLOAT_EQ(Slot(1).localScale.x, 1);
}

}  // namespace
}  // namespace hero_test
