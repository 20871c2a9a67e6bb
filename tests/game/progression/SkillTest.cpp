// Skills on a real battle scene, used the way a player uses them: press on a
// slot of the bar, carry it over a cell, release. Each case checks what the
// skill did to the board and the stocks, what it charged, what it counted and
// sounded, and that it passed no turn.
#include <functional>
#include <string>
#include <vector>

#include "../board/MoveFixture.h"
#include "game/effects/Buff.h"
#include "game/bar/Icon.h"
#include "game/bar/InformationPanel.h"
#include "game/effects/KuanRange.h"
#include "game/effects/RotateLight.h"
#include "game/progression/Skill.h"
#include "game/saves/SaveGame.h"
#include "support/CaseName.h"

namespace {

using board_test::Placed;
using engine::Vec2;
using game::Block;
using game::Skill;

constexpr int kRich = 100;  // industry enough for any skill

class SkillScene : public board_test::MoveScene {
protected:
    // A quiet board at a difficulty, holding the given skills and plenty of industry.
    game::World& Ready(std::vector<int> skills, int difficulty = 1, int hard = 0) {
        // Difficulty first, then loading, then stock and slots. UpdateSkill comes last because it
        // turns the skill numbers into slots with prices, which the tests read at once.
        Menu().difficulty = difficulty;
        LoadStill(hard);
        world->rock = kRich;
        world->buttomUI->skillNumbers = std::move(skills);
        world->buttomUI->UpdateSkill();
        return *world;
    }
    // The index is the position in the list given to Ready, not the skill's number.
    Skill& Slot(int i = 0) { return *dynamic_cast<Skill*>(world->buttomUI->skills.at(i)); }
    Vec2 SlotAt(int i = 0) { return Slot(i).WorldRect().Center(); }
    // Presses on slot i, carries it over the point and lets go there.
    void UseAt(Vec2 to, int i = 0) {
        Down(SlotAt(i));
        MoveTo(to);
        Up(to);
    }
    void UseOn(int x, int y, int i = 0) { UseAt(At(x, y), i); }
    // Skill sounds are listed by skill number, and the refusal sound has its own place in the same
    // list, so one helper counts both. The count covers the scene since it was loaded.
    int Plays(int skillSlot) {
        const auto& clip = world->sound->skillSounds.at(skillSlot);
        int n = 0;
        for (const auto& c : world->sound->History()) n += c == clip;
        return n;
    }
    int Count(int skill) { return world->datas->skillCounts.at(skill); }
    // Industry the stock will hold once every pending amount has arrived.
    int IndustryAfter() { return world->rock + world->buttomUI->rock->numberWait; }
    int FoodAfter() { return world->food + world->buttomUI->food->numberWait; }
    int CultureAfter() { return world->culture + world->buttomUI->culture->numberWait; }
};

// ---------------------------------------------------------------------------
// Every skill on a cell that suits it.

struct EffectCase {
    const char* name;
    int skill;
    std::vector<Placed> board;
    int x, y;  // the drop cell
    // May be null. It changes values that Put does not set, such as a war's turns or a block's
    // reach.
    std::function<void(game::World&)> prepare;     // after the blocks are in, before the drag
    std::function<void(SkillScene&, game::World&)> check;  // once the board has settled
    // Gains are measured from the stocks just before the drag, once the board is set up. Rows that
    // leave these out expect no gain.
    int food = 0, culture = 0;                      // gains the skill brings
    int queued = 0;                                 // blocks it queues of its own
};
void PrintTo(const EffectCase& c, std::ostream* os) { *os << c.name; }

class SkillEffect : public SkillScene {
protected:
    // Runs in three stages: set up and sample the stocks, drag once, then check. The queue, the
    // flash and the ghost are looked at right after the release, since settling would empty the
    // queue. The outcome on the board is read only after Settle.
    void Run(const EffectCase& c, int hard = 0) {
        Ready({c.skill}, 1, hard);
        Put(c.board);
        if (c.prepare) c.prepare(*world);
        // Lets pending amounts reach the stocks before they are sampled, so that nothing left over
        // from the setup is mistaken for an effect of the skill.
        Transfer();
        int rock = world->rock, food = world->food, culture = world->culture;
        // Taken before the drag, as the price of the wonder skill may rise once its block stands.
        // The check below it keeps a free slot from passing the charge test for nothing.
        int cost = Slot().cost;
        ASSERT_GT(cost, 0);
        int sounds = static_cast<int>(world->sound->History().size());
        UseOn(c.x, c.y);
        EXPECT_EQ(IndustryAfter(), rock - cost) << "the slot's price is charged once";
        EXPECT_EQ(static_cast<int>(world->appearBlocks.size()), c.queued) << "no block of its own beyond its effect";
        EXPECT_EQ(Count(c.skill), 1);
        EXPECT_EQ(Plays(c.skill), 1) << "its own sound";
        EXPECT_EQ(Plays(Skill::kRefusedSound), 0);
        EXPECT_GT(static_cast<int>(world->sound->History().size()), sounds);
        // Skills 1, 4 and 9 act without the flash, and for them the test requires it to be absent.
        bool flashes = c.skill != 1 && c.skill != 4 && c.skill != 9;
        EXPECT_EQ(world->buff->ActiveSelf(), flashes) << "the skill flash";
        EXPECT_FALSE(world->mouse->skill->ActiveSelf()) << "the ghost is put away";
        EXPECT_FALSE(world->kuanRange->skill);
        Settle();
        // A passed turn would eat food, so the exact total proves both the gain and that no turn
        // went by.
        EXPECT_EQ(FoodAfter(), food + c.food) << "no turn passed: no food was eaten";
        EXPECT_EQ(CultureAfter(), culture + c.culture);
        if (c.check) c.check(*this, *world);
    }
};

const EffectCase kEffects[] = {
    {"0 sows food on an empty cell", 0, {}, 2, 2, nullptr,
     [](SkillScene& s, game::World& w) {
         // The skill only queues the block, which is why this row expects one queued entry. The
         // block is on the cell once the board has settled.
         EXPECT_EQ(w.blockCells[2][2]->kind, game::BlockKind::Food);
         EXPECT_EQ(w.blockCells[2][2]->level, 1);
     },
     0, 0, 1},
    {"1 hunts a beast", 1, {{1, 1, game::BlockKind::Beast, 1}}, 1, 1, nullptr,
     [](SkillScene& s, game::World& w) {
         EXPECT_EQ(w.blockCells[1][1]->kind, game::BlockKind::Empty);
         EXPECT_EQ(w.datas->monsterKill, 1);
     },
     2},
    {"2 opens the save slots in save mode", 2, {{3, 3, game::BlockKind::Culture, 2}}, 3, 3, nullptr,
     [](SkillScene& s, game::World& w) {
         ASSERT_NE(w.saveGame, nullptr);
         // The skill must open the screen for saving and not for loading, and only once.
         EXPECT_TRUE(w.saveGame->save);
         EXPECT_EQ(w.saveGame->opened, 1);
         EXPECT_EQ(w.blockCells[3][3]->kind, game::BlockKind::Culture) << "the block itself is left as it is";
     }},
    {"3 gives a reach of 4", 3, {{0, 0, game::BlockKind::Industry, 2}}, 0, 0, nullptr,
     [](SkillScene& s, game::World& w) { EXPECT_EQ(w.blockCells[0][0]->speed, 4); }},
    {"4 builds a wonder under the wonder light", 4, {}, 4, 4, nullptr,
     [](SkillScene& s, game::World& w) {
         // The block waits in the queue while the light shows, so the wonder and its statistic can
         // be checked only after settling.
         EXPECT_EQ(w.blockCells[4][4]->kind, game::BlockKind::Wonder);
         EXPECT_EQ(w.datas->wonderBuild, 1);
         EXPECT_EQ(w.buildings.size(), 1u);
     },
     0, 0, 1},
    {"5 raises a level-1 block to 2", 5, {{1, 3, game::BlockKind::Food, 1}}, 1, 3, nullptr,
     [](SkillScene& s, game::World& w) {
         EXPECT_EQ(w.blockCells[1][3]->level, 2);
         EXPECT_EQ(w.blockCells[1][3]->number, 2);
     }},
    {"6 on a war with 9 turns leaves 3", 6, {{2, 0, game::BlockKind::War, 1}}, 2, 0,
     [](game::World& w) { w.blockCells[2][0]->number = 9; },
     [](SkillScene& s, game::World& w) {
         // The skill takes 6 turns off: 9 - 6 leaves 3, so the war stays on the board and in the
         // list that counts down.
         EXPECT_EQ(w.blockCells[2][0]->kind, game::BlockKind::War);
         EXPECT_EQ(w.blockCells[2][0]->number, 3);
         EXPECT_EQ(w.wars.size(), 1u);
         EXPECT_EQ(w.datas->wars, 0);
     }},
    {"6 on a war with 5 turns ends it", 6, {{2, 0, game::BlockKind::War, 1}}, 2, 0,
     [](game::World& w) { w.blockCells[2][0]->number = 5; },
     [](SkillScene& s, game::World& w) {
         // Here 5 - 6 would fall below zero, so the war ends. The cell is emptied, the label stops
         // at 0 and the war moves from the running list to the statistic.
         EXPECT_EQ(w.blockCells[2][0]->kind, game::BlockKind::Empty);
         EXPECT_EQ(w.blockCells[2][0]->number, 0) << "its label ends at 0";
         EXPECT_TRUE(w.wars.empty()) << "it no longer counts down";
         EXPECT_EQ(w.datas->wars, 1) << "counted in the wars statistic";
     }},
    {"7 raises a level-2 block to 3", 7, {{3, 1, game::BlockKind::Industry, 2}}, 3, 1, nullptr,
     [](SkillScene& s, game::World& w) { EXPECT_EQ(w.blockCells[3][1]->level, 3); }},
    {"8 makes a food block that gathers the food of its 3 x 3 square", 8,
     {{1, 1, game::BlockKind::Food, 1}, {3, 2, game::BlockKind::Food, 3}, {2, 3, game::BlockKind::Culture, 1}, {4, 4, game::BlockKind::Food, 1}}, 2, 2,
     nullptr,
     [](SkillScene& s, game::World& w) {
         EXPECT_EQ(w.blockCells[2][2]->kind, game::BlockKind::Food);
         // The mark that makes the block gather must be gone afterwards, leaving an ordinary food
         // block.
         EXPECT_FALSE(w.blockCells[2][2]->skill);
         EXPECT_EQ(w.blockCells[1][1]->kind, game::BlockKind::Empty) << "gathered whatever its level";
         EXPECT_EQ(w.blockCells[3][2]->kind, game::BlockKind::Empty);
         EXPECT_EQ(w.blockCells[2][3]->kind, game::BlockKind::Culture) << "another kind stays";
         // The square around 2, 2 covers cells 1 to 3 in both directions, so the food at 4, 4 is
         // neither removed nor counted in the gain.
         EXPECT_EQ(w.blockCells[4][4]->kind, game::BlockKind::Food) << "outside the square";
     },
     // The combine yields the numbers of the three: 2 + 1 + 3.
     6},
    {"9 clears the beasts of the whole quadrant", 9, {{0, 0, game::BlockKind::Beast, 1}, {4, 4, game::BlockKind::Beast, 1}}, 1, 3,
     nullptr,
     [](SkillScene& s, game::World& w) {
         // The drop is at 1, 3, on neither beast, yet both corners are cleared. Each level-1 beast
         // brings 2 food, as with skill 1, hence the gain of 4.
         EXPECT_EQ(w.blockCells[0][0]->kind, game::BlockKind::Empty);
         EXPECT_EQ(w.blockCells[4][4]->kind, game::BlockKind::Empty);
         EXPECT_EQ(w.datas->monsterKill, 2);
     },
     4},
    {"9 counts and sounds on a quadrant without beasts", 9, {{2, 2, game::BlockKind::Food, 1}}, 2, 2, nullptr,
     [](SkillScene& s, game::World& w) { EXPECT_EQ(w.blockCells[2][2]->kind, game::BlockKind::Food); }},
    {"10 gives a reach of 6", 10, {{0, 4, game::BlockKind::Wonder, 1}}, 0, 4,
     [](game::World& w) { w.blockCells[0][4]->speed = 5; },
     [](SkillScene& s, game::World& w) { EXPECT_EQ(w.blockCells[0][4]->speed, 6); }},
    {"11 sows a level-3 food block", 11, {}, 0, 1, nullptr,
     [](SkillScene& s, game::World& w) {
         EXPECT_EQ(w.blockCells[0][1]->kind, game::BlockKind::Food);
         EXPECT_EQ(w.blockCells[0][1]->level, 3);
     },
     0, 0, 1},
    {"12 on a block of reach 4 reaches the whole board", 12, {{1, 2, game::BlockKind::Culture, 1}}, 1, 2,
     [](game::World& w) { w.blockCells[1][2]->speed = 4; },
     [](SkillScene& s, game::World& w) { EXPECT_EQ(w.blockCells[1][2]->speed, 100); }},
    {"13 raises a level-3 block to 4", 13, {{2, 4, game::BlockKind::Culture, 3}}, 2, 4, nullptr,
     [](SkillScene& s, game::World& w) { EXPECT_EQ(w.blockCells[2][4]->level, 4); }},
    {"14 makes a culture block that gathers the culture of its 5 x 5 square", 14,
     {{0, 0, game::BlockKind::Culture, 1}, {4, 4, game::BlockKind::Culture, 2}, {0, 4, game::BlockKind::Food, 1}}, 2, 2, nullptr,
     [](SkillScene& s, game::World& w) {
         // The square reaches from 0 to 4 and takes in both corners. The new block counts for 4
         // and the gathered ones for 1 and 2, so 7 culture arrives. The food in the corner stays.
         EXPECT_EQ(w.blockCells[2][2]->kind, game::BlockKind::Culture);
         EXPECT_EQ(w.blockCells[0][0]->kind, game::BlockKind::Empty);
         EXPECT_EQ(w.blockCells[4][4]->kind, game::BlockKind::Empty);
         EXPECT_EQ(w.blockCells[0][4]->kind, game::BlockKind::Food);
     },
     0, 4 + 1 + 2},
    {"15 clears a bomb site for 5 culture", 15, {{3, 0, game::BlockKind::Bomb, 1}}, 3, 0, nullptr,
     [](SkillScene& s, game::World& w) { EXPECT_EQ(w.blockCells[3][0]->kind, game::BlockKind::Empty); }, 0, 5},
    {"16 launches a rocket", 16, {}, 2, 1, nullptr,
     [](SkillScene& s, game::World& w) {
         int flying = 0;
         // Rockets that are not flying may be in the list, so only the active ones are counted.
         for (auto* r : w.rockets) flying += r->ActiveSelf();
         EXPECT_EQ(flying, 1);
         EXPECT_EQ(w.blockCells[2][1]->kind, game::BlockKind::Empty);
     }},
};

class SkillEffectCase : public SkillEffect, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(SkillEffectCase, EverySkillActsOnACellThatSuitsIt) { Run(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Skills, SkillEffectCase, ::testing::ValuesIn(kEffects), testing_support::NameOfCase());

struct GatherPicture {
    const char* name;
    int skill;
    game::BlockKind kind;
    // The level is also the number the block must show, and picture is an index into the world's
    // sprites.
    int level, picture;
    int hard;
};
void PrintTo(const GatherPicture& c, std::ostream* os) { *os << c.name; }

class SkillGatherPicture : public SkillEffect, public ::testing::WithParamInterface<GatherPicture> {};

TEST_P(SkillGatherPicture, TheGatheringBlocksShowTheirOwnPictures) {
    const GatherPicture& c = GetParam();
    Ready({c.skill}, c.hard ? 3 : 1, c.hard);
    UseOn(2, 2);
    // Read right after the drop and before the board settles, because the gathering mark
    // disappears once the block has combined.
    Block& t = Cell(2, 2);
    EXPECT_EQ(t.kind, c.kind);
    EXPECT_TRUE(t.skill);
    EXPECT_EQ(t.level, c.level);
    EXPECT_EQ(t.number, c.level) << "also in Hero Mode";
    EXPECT_EQ(t.image->image->picture, world->sprites[c.picture]);
    // A gathering block is put down directly. If it waited in the queue, the cell could be taken
    // by something else before the gathering began.
    EXPECT_FALSE(Free(2, 2)) << "the cell is taken at once, not through the queue";
}

INSTANTIATE_TEST_SUITE_P(
    SkillsAndModes, SkillGatherPicture,
    ::testing::Values(GatherPicture{"8 in a normal game", 8, game::BlockKind::Food, 2, Skill::kGatherFoodPicture, 0},
                      GatherPicture{"8 in Hero Mode", 8, game::BlockKind::Food, 2, Skill::kGatherFoodPicture, 1},
                      GatherPicture{"14 in a normal game", 14, game::BlockKind::Culture, 4, Skill::kGatherCulturePicture, 0},
                      GatherPicture{"14 in Hero Mode", 14, game::BlockKind::Culture, 4, Skill::kGatherCulturePicture, 1}),
    testing_support::NameOfCase());

TEST_F(SkillEffect, TheWonderSkillPlacesTheWonderLightOnTheCell) {
    Ready({4});
    UseOn(3, 1);
    ASSERT_NE(world->light1, nullptr);
    EXPECT_TRUE(world->light1->ActiveSelf());
    // The light is one shared object moved to the drop cell, so its world position has to match
    // the cell's exactly.
    EXPECT_EQ(world->light1->WorldPosition(), Cell(3, 1).WorldPosition());
}

// ---------------------------------------------------------------------------
// Refusals: the cell is looked at first, so nothing is paid.

struct RefusalCase {
    const char* name;
    int skill;
    // Every refusal is tried at cell 2, 2, so the block under test must be placed there; an empty
    // board tests the empty cell.
    std::vector<Placed> board;
    std::function<void(game::World&)> prepare;
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

// Several rows sit right on a limit: reach 4 for skill 3, reach 6 for skill 10 and reach 100 for
// skill 12 are already too much. Skills 5, 7 and 13 each want one exact level, so a block one
// level higher is refused. Skill 9 has no row, because it is accepted even without beasts.
const RefusalCase kRefusals[] = {
    {"0 on a food block", 0, {{2, 2, game::BlockKind::Food, 1}}, nullptr},
    {"1 on a food block", 1, {{2, 2, game::BlockKind::Food, 1}}, nullptr},
    {"2 on a food block", 2, {{2, 2, game::BlockKind::Food, 1}}, nullptr},
    {"3 on a block whose reach is already 4", 3, {{2, 2, game::BlockKind::Food, 1}},
     [](game::World& w) { w.blockCells[2][2]->speed = 4; }},
    {"3 on a beast", 3, {{2, 2, game::BlockKind::Beast, 1}}, nullptr},
    {"4 on a culture block", 4, {{2, 2, game::BlockKind::Culture, 1}}, nullptr},
    {"5 on a level-2 block", 5, {{2, 2, game::BlockKind::Industry, 2}}, nullptr},
    {"5 on a wonder", 5, {{2, 2, game::BlockKind::Wonder, 1}}, nullptr},
    {"6 on a beast", 6, {{2, 2, game::BlockKind::Beast, 1}}, nullptr},
    {"7 on a level-3 block", 7, {{2, 2, game::BlockKind::Culture, 3}}, nullptr},
    {"8 on a food block", 8, {{2, 2, game::BlockKind::Food, 1}}, nullptr},
    {"10 on a block of reach 6", 10, {{2, 2, game::BlockKind::Food, 1}}, [](game::World& w) { w.blockCells[2][2]->speed = 6; }},
    {"11 on a war", 11, {{2, 2, game::BlockKind::War, 1}}, nullptr},
    {"12 on a block of reach 100", 12, {{2, 2, game::BlockKind::Culture, 1}},
     [](game::World& w) { w.blockCells[2][2]->speed = 100; }},
    {"12 on a bomb site", 12, {{2, 2, game::BlockKind::Bomb, 1}}, nullptr},
    {"13 on a level-4 block", 13, {{2, 2, game::BlockKind::Food, 4}}, nullptr},
    {"14 on a beast", 14, {{2, 2, game::BlockKind::Beast, 1}}, nullptr},
    {"15 on an empty cell", 15, {}, nullptr},
    {"16 on a food block", 16, {{2, 2, game::BlockKind::Food, 1}}, nullptr},
};

class SkillRefusal : public SkillScene, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(SkillRefusal, AnUnsuitableCellIsRefusedAndCostsNothing) {
    const RefusalCase& c = GetParam();
    Ready({c.skill});
    Put(c.board);
    if (c.prepare) c.prepare(*world);
    Transfer();
    // The reference stays on the same cell, so after settling it shows what became of the block.
    // The values are copied first for comparison.
    Block& t = Cell(2, 2);
    game::BlockKind kind = t.kind;
    int level = t.level, speed = t.speed, number = t.number;
    UseOn(2, 2);
    // With the stock at 100 the skill is affordable, so only the cell can be the reason for the
    // refusal.
    EXPECT_EQ(IndustryAfter(), kRich);
    EXPECT_EQ(Plays(Skill::kRefusedSound), 1);
    EXPECT_EQ(Plays(c.skill), 0);
    EXPECT_EQ(Count(c.skill), 0);
    EXPECT_TRUE(world->appearBlocks.empty());
    EXPECT_FALSE(world->buff->ActiveSelf());
    Settle();
    EXPECT_EQ(t.kind, kind);
    EXPECT_EQ(t.level, level);
    EXPECT_EQ(t.speed, speed);
    EXPECT_EQ(t.number, number);
    // Matters for skill 2, where a wrong acceptance would open the save screen and leave the block
    // itself unchanged.
    EXPECT_EQ(world->saveGame->opened, 0);
}

INSTANTIATE_TEST_SUITE_P(Skills, SkillRefusal, ::testing::ValuesIn(kRefusals), testing_support::NameOfCase());

TEST_F(SkillScene, WithoutEnoughIndustryTheSkillIsRefusedAndTheIndustryIconPulses) {
    Ready({0});
    // One short of the price, on a cell that would suit the skill, so that industry is the only
    // obstacle.
    world->rock = Slot().cost - 1;
    UseOn(2, 2);
    EXPECT_EQ(IndustryAfter(), Slot().cost - 1);
    EXPECT_TRUE(world->buttomUI->rock->icon->Pulsing());
    EXPECT_EQ(Plays(Skill::kRefusedSound), 1);
    EXPECT_EQ(Count(0), 0);
    EXPECT_TRUE(world->appearBlocks.empty());
}

TEST_F(SkillScene, IndustryAlreadySpentButNotYetTakenCannotPayASecondTime) {
    Ready({0, 0});
    int cost = Slot().cost;
    world->rock = cost;  // enough for one
    // Right after this drop the charge may still be waiting while the stock shows the full amount.
    // The second slot must reckon with that charge, or both skills would be bought for the price
    // of one.
    UseOn(1, 1, 0);
    UseOn(3, 3, 1);
    EXPECT_EQ(IndustryAfter(), 0) << "paid once";
    EXPECT_EQ(Count(0), 1);
    EXPECT_EQ(Plays(Skill::kRefusedSound), 1);
    ASSERT_EQ(world->appearBlocks.size(), 1u);
    // The queued block belongs to the first drop, at 1, 1, and not to the refused one at 3, 3.
    EXPECT_EQ(world->appearBlocks[0].x, 1);
}

TEST_F(SkillScene, PendingGainsDoNotPayForASkill) {
    Ready({0});
    world->rock = 0;
    // The counterpart of the pending charge: amounts on their way out reduce what can be spent,
    // but amounts on their way in do not add to it.
    world->buttomUI->rock->numberWait = kRich;  // on its way, not in the stock
    UseOn(2, 2);
    EXPECT_EQ(Count(0), 0);
    EXPECT_EQ(Plays(Skill::kRefusedSound), 1);
}

TEST_F(SkillScene, ADropWhereNoCellIsDoesNothingAtAll) {
    Ready({0});
    int sounds = static_cast<int>(world->sound->History().size());
    // Over the bar, beside the skill slots: no board cell under the pointer.
    Vec2 bar = world->buttomUI->culture->WorldRect().Center();
    UseAt(bar);
    EXPECT_EQ(IndustryAfter(), kRich);
    EXPECT_EQ(Count(0), 0);
    // Only the pick-up sound played.
    EXPECT_EQ(static_cast<int>(world->sound->History().size()), sounds + 1);
    EXPECT_EQ(Plays(Skill::kRefusedSound), 0);
    EXPECT_FALSE(world->mouse->skill->ActiveSelf());
}

// ---------------------------------------------------------------------------
// The drag: ghost, area frame, the slot's rest look.

struct FrameCase {
    const char* name;
    // The four bounds are inclusive cell indices, already cut off at the edge of the region. Skill
    // 8 at 0, 0 would reach from -1 to 1 and is expected as 0 to 1.
    int skill, x, y, left, right, down, up;
    // The width of the frame: 87 for each column it covers, so two columns give 174. A single cell
    // uses 95 instead.
    float size;
};
void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

class SkillDragFrame : public SkillScene, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(SkillDragFrame, DuringADragTheGhostFollowsAndTheAreaFrameOutlinesWhatTheSkillReaches) {
    const FrameCase& c = GetParam();
    Ready({c.skill});
    // Press and move are separate here, without the release, so that the state in the middle of
    // the drag can be checked.
    Down(SlotAt());
    MoveTo(At(c.x, c.y));
    game::KuanRange& k = *world->kuanRange;
    EXPECT_EQ(Slot().image->color.a, 0) << "the slot's picture is lifted";
    Skill& ghost = *world->mouse->skill;
    ASSERT_TRUE(ghost.ActiveSelf());
    EXPECT_EQ(ghost.number, c.skill);
    EXPECT_EQ(ghost.text->text->text, std::to_string(Slot().cost));
    EXPECT_TRUE(k.skill);
    EXPECT_EQ(k.number, c.skill);
    // The bounds and the picture of the frame are brought up to date in a frame, while the ghost
    // and the skill flag are expected before it.
    fx->Frame();
    ASSERT_TRUE(k.image->ActiveSelf());
    EXPECT_EQ(k.left, c.left);
    EXPECT_EQ(k.right, c.right);
    EXPECT_EQ(k.down, c.down);
    EXPECT_EQ(k.up, c.up);
    EXPECT_FLOAT_EQ(k.image->sizeDelta.x, c.size);
    Up(At(c.x, c.y));
    // The same holds after the release: one frame passes before the outline is expected to be
    // gone.
    fx->Frame();
    EXPECT_FALSE(k.skill);
    EXPECT_FALSE(k.image->ActiveSelf());
    EXPECT_FALSE(ghost.ActiveSelf());
    EXPECT_EQ(Slot().image->color.a, 1) << "the slot's picture is back";
}

// On the 5 x 5 starting region.
INSTANTIATE_TEST_SUITE_P(Skills, SkillDragFrame,
                         ::testing::Values(FrameCase{"skill 0 at 3, 1", 0, 3, 1, 3, 3, 1, 1, 95},
                                           FrameCase{"skill 8 at 0, 0", 8, 0, 0, 0, 1, 0, 1, 2 * 87},
                                           FrameCase{"skill 14 at 4, 2", 14, 4, 2, 2, 4, 0, 4, 3 * 87},
                                           FrameCase{"skill 9 at 1, 3", 9, 1, 3, 0, 4, 0, 4, 5 * 87}),
                         testing_support::NameOfCase());

TEST_F(SkillScene, TheChargeIsTheSlotsPriceEvenWhenTheGhostShowsANewerOne) {
    Ready({4}, 3);
    int slotPrice = Slot().cost;
    // Put does not refresh the bar, so the slot keeps its old price while the ghost, priced at
    // pick-up, counts the wonder. The player pays what the slot showed, which is 12 less.
    Put({{0, 0, game::BlockKind::Wonder, 1}});  // a wonder the bar has not counted yet
    Down(SlotAt());
    MoveTo(At(2, 2));
    EXPECT_EQ(world->mouse->skill->cost, slotPrice + 12) << "the ghost prices afresh (2 x 3 + 6 per wonder)";
    Up(At(2, 2));
    EXPECT_EQ(IndustryAfter(), kRich - slotPrice);
}

class SkillHoverLanguage : public SkillScene, public ::testing::WithParamInterface<int> {};

TEST_P(SkillHoverLanguage, HoveringASlotDescribesItsSkillInTheGamesLanguage) {
    const int english = GetParam();
    // The language has to be in the menu data and the preferences before Ready loads the scene.
    Menu().english = english;
    Prefs().SetInt("english", english);
    Prefs().SetInt("firstOpen", 1);  // not the first start: the language stays as set
    Ready({6});
    MoveTo(SlotAt());
    const game::SkillJson& row = world->datas->skilljsons[6];
    // The world points at the hovered slot itself, and the information panel takes its name and
    // text from there. Leaving the slot must clear the pointer, or the panel would go on
    // describing a skill nobody points at.
    EXPECT_EQ(world->showingSkill, &Slot());
    EXPECT_FLOAT_EQ(Slot().localScale.x, Skill::kHoverScale);
    EXPECT_EQ(game::InformationPanel::ShownName(*world), english ? row.english : row.name);
    EXPECT_EQ(game::InformationPanel::ShownText(*world), english ? row.englishDiscription : row.discription);
    MoveTo(At(2, 2));
    EXPECT_EQ(world->showingSkill, nullptr);
    EXPECT_FLOAT_EQ(Slot().localScale.x, 1);
    EXPECT_EQ(game::InformationPanel::ShownName(*world), "");
}

INSTANTIATE_TEST_SUITE_P(Languages, SkillHoverLanguage, ::testing::Values(0, 1), testing_support::LanguageName());

TEST_F(SkillScene, ASkillIsNotPickedUpWhileAPanelIsOpen) {
    Ready({0, 2});
    Put({{1, 1, game::BlockKind::Culture, 1}});
    // The last argument is the slot: slot 1 holds skill 2, which opens the save screen on the
    // culture block.
    UseOn(1, 1, 1);
    ASSERT_TRUE(world->saveGame->screen->ActiveSelf());
    EXPECT_EQ(world->openMenu, world->saveGame->screen);
    // The save screen covers the board: a second skill is neither taken nor paid.
    UseOn(3, 3, 0);
    EXPECT_EQ(Count(0), 0);
    EXPECT_TRUE(world->appearBlocks.empty());
    world->saveGame->Close();
    EXPECT_EQ(world->openMenu, nullptr);
    // The very same drag succeeds once the screen is closed, which shows that the open panel was
    // the only thing that stopped it.
    UseOn(3, 3, 0);
    EXPECT_EQ(Count(0), 1);
}

}  // namespace
