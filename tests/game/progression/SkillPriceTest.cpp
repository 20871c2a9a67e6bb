// What a skill slot costs: the table's price for the difficulty, one less
// with technology 19, and for the wonder skill more with every wonder on the
// board, as the bar shows it after a refresh.
#include <vector>

#include "../board/MoveFixture.h"
#include "game/effects/RotateLight.h"
#include "game/progression/Skill.h"
#include "support/CaseName.h"

namespace {

using game::Skill;

class SkillPrice : public board_test::MoveScene {
protected:
    // Difficulties from 3 up are played as a hard game. The slots are replaced after loading, and
    // UpdateSkill must follow so that the bar builds and prices them. The stock of 200 keeps
    // industry from getting in the way.
    game::World& Ready(std::vector<int> skills, int difficulty) {
        Menu().difficulty = difficulty;
        LoadStill(difficulty >= 3 ? 1 : 0);
        world->rock = 200;
        world->buttomUI->skillNumbers = std::move(skills);
        world->buttomUI->UpdateSkill();
        return *world;
    }
    // The skill table's price of a skill at a difficulty, as shipped.
    int TablePrice(int skill, int difficulty) const {
        // The difficulty must be 1 to 4, since it indexes the four columns directly: Normal, 2,
        // reads cost2. An unknown skill number throws.
        const game::SkillJson& row = world->datas->skilljsons.at(skill);
        const int columns[] = {row.cost1, row.cost2, row.cost3, row.cost4};
        return columns[difficulty - 1];
    }
    // A skill's position in the list given to Ready is its slot index. The index must exist and
    // the entry must be a Skill.
    Skill& Slot(int i = 0) { return *dynamic_cast<Skill*>(world->buttomUI->skills.at(i)); }
    std::string Label(int i = 0) { return Slot(i).text->text->text; }
};

struct PriceCase {
    const char* name;
    int skill, difficulty;
    bool tech19;
};
void PrintTo(const PriceCase& c, std::ostream* os) { *os << c.name; }

// The table's four prices of a skill all differ, so a wrong column shows.
const PriceCase kPrices[] = {
    {"skill 0 Easy", 0, 1, false},
    {"skill 0 Normal", 0, 2, false},
    {"skill 0 Hard", 0, 3, false},
    {"skill 0 Hell", 0, 4, false},
    {"skill 10 Normal", 10, 2, false},
    {"skill 10 Normal with 19", 10, 2, true},
    {"skill 16 Easy with 19", 16, 1, true},
    {"skill 16 Hell", 16, 4, false},
    {"skill 16 Hell with 19", 16, 4, true},
    {"skill 0 Easy with 19", 0, 1, true},
};

class SkillPriceColumn : public SkillPrice, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(SkillPriceColumn, EachDifficultyHasItsOwnColumnAndTechnology19TakesOneOff) {
    const PriceCase& c = GetParam();
    Ready({c.skill}, c.difficulty);
    if (c.tech19) {
        // The slot was priced in Ready, before the technology was known. CheckTech alone has to
        // bring the bar up to date, as no UpdateSkill follows here.
        world->datas->unlockTechs.push_back(Skill::kCheaperSkillsTech);
        world->datas->CheckTech(Skill::kCheaperSkillsTech);
    }
    const int price = TablePrice(c.skill, c.difficulty) - (c.tech19 ? 1 : 0);
    EXPECT_EQ(Slot().cost, price);
    EXPECT_EQ(Label(), std::to_string(price));
}

INSTANTIATE_TEST_SUITE_P(SkillsAndDifficulties, SkillPriceColumn, ::testing::ValuesIn(kPrices),
                         testing_support::NameOfCase());

struct WonderPriceCase {
    const char* name;
    int difficulty, wonders;
    bool tech19;
    // For example, Normal with 3 wonders gives 3 x (4 + 6) = 30. Technology 19 takes one off the
    // whole price and not off each wonder, so the Hard row with it still adds 24.
    int added;  // each wonder adds 2 x difficulty + 6
};
void PrintTo(const WonderPriceCase& c, std::ostream* os) { *os << c.name; }

const WonderPriceCase kWonderPrices[] = {
    {"Easy without wonders", 1, 0, false, 0},       {"Easy with 1 wonder", 1, 1, false, 8},
    {"Normal with 3 wonders", 2, 3, false, 30},     {"Hard with 2 wonders", 3, 2, false, 24},
    {"Hard with 2 wonders and 19", 3, 2, true, 24}, {"Hell with 1 wonder", 4, 1, false, 14},
};

class SkillPriceWonders : public SkillPrice, public ::testing::WithParamInterface<WonderPriceCase> {};

TEST_P(SkillPriceWonders, TheWonderSkillGrowsWithTheWondersOnTheBoard) {
    const WonderPriceCase& c = GetParam();
    // Slot 0 holds an ordinary skill as a control and slot 1 the wonder skill. The wonders go side
    // by side along row 0.
    Ready({0, 4}, c.difficulty);
    std::vector<board_test::Placed> wonders;
    for (int i = 0; i < c.wonders; ++i) wonders.push_back({i, 0, game::BlockKind::Wonder, 1});
    Put(wonders);
    // Only the unlocked list is changed, unlike in the column test. The refresh on the next line
    // has to pick up both the technology and the wonders.
    if (c.tech19) world->datas->unlockTechs.push_back(Skill::kCheaperSkillsTech);
    world->buttomUI->UpdateSkill();
    const int price = TablePrice(Skill::kWonderSkill, c.difficulty) - (c.tech19 ? 1 : 0) + c.added;
    EXPECT_EQ(Slot(1).cost, price);
    EXPECT_EQ(Label(1), std::to_string(price));
    EXPECT_EQ(Slot(0).cost, Skill::Price(*world, 0, -1)) << "only the wonder skill grows";
}

INSTANTIATE_TEST_SUITE_P(DifficultiesAndWonders, SkillPriceWonders, ::testing::ValuesIn(kWonderPrices),
                         testing_support::NameOfCase());

TEST_F(SkillPrice, TheWonderSkillCostsMoreOnceTheLightOfANewWonderHasFaded) {
    Ready({4}, 3);
    const int first = TablePrice(Skill::kWonderSkill, 3);
    EXPECT_EQ(Slot().cost, first);
    // Builds the wonder by a real drag, since the delay under test comes from the light that the
    // skill leaves on the cell.
    Down(Slot().WorldRect().Center());
    MoveTo(At(2, 2));
    Up(At(2, 2));
    EXPECT_EQ(Slot().cost, first) << "the bar is not refreshed while the light shows";
    // The light waits, fades in and fades out over 80 fixed steps.
    for (int i = 0; i < game::RotateLight::kBuildSteps + 5 && world->light1->ActiveSelf(); ++i) fx->Frame();
    EXPECT_FALSE(world->light1->ActiveSelf());
    // The wonder counts towards the price only now that it stands on the board. The bar must have
    // refreshed by itself, as the test never calls UpdateSkill after the drop.
    ASSERT_EQ(world->buildings.size(), 1u);
    EXPECT_EQ(Slot().cost, first + 12) << "one wonder adds 2 x 3 + 6";
    EXPECT_EQ(Label(), std::to_string(first + 12));
}

TEST_F(SkillPrice, AnUnknownDifficultyKeepsThePriceTheSlotShowed) {
    Ready({4}, 2);
    // A wonder is on the board first, so the shown price already contains an addition of 2 x 2 + 6
    // = 10. If the fallback added to the shown price again, three refreshes would raise it by 30.
    Put({{0, 0, game::BlockKind::Wonder, 1}});
    world->buttomUI->UpdateSkill();
    int shown = Slot().cost;
    Menu().difficulty = 7;
    for (int i = 0; i < 3; ++i) world->buttomUI->UpdateSkill();
    EXPECT_EQ(Slot().cost, shown) << "no price list: nothing is taken off or added again";
}

}  // namespace
