// The hero on the board: every hero's action, dropped from its bar slot
// through the real pointer path onto a Hero Mode board; the empty-cell search
// of the heroes that build; and the calendar value a turned-back clock shows.
#include "game/progression/HeroShow.h"

#include <functional>

#include "game/effects/RotateLight.h"
#include "game/calendar/TimeScore.h"
#include "game/settings/Texts.h"
#include "support/CaseName.h"
#include "tests/game/progression/HeroSceneFixture.h"

namespace hero_test {
namespace {

using enum game::BlockKind;

// Names the Sound table that slot indexes: moveSounds, skillSounds or otherSounds. None is an
// expectation too: while such a hero acts, no clip from the skill or other table may be heard.
enum class Clip { None, Move, Skill, Other };

// Serves both as a snapshot of the stocks and as a difference between two snapshots, so a gain may
// be negative, as in the row where 5 food too few gives -5.
struct Totals {
    int food, rock, culture;
};

// One row of the table. The test runs setUp, takes the stocks, drags the hero onto (x, y), waits
// for the action, compares sound, gain and floats, and calls check last. Either function may be
// nullptr, which skips that step.
struct ActionCase {
    const char* name;
    int hero;
    int x, y;  // where the hero is put down
    // Runs before the stocks are counted, so food, rock or culture set here is the starting amount
    // and not part of gain.
    std::function<void(HeroScene&)> setUp;
    Clip clip;
    // Ignored when clip is None; those rows hold 0 as a filler.
    int slot;
    Totals gain;                        // change of each stock, counting what is on its way
    // Sorted as text, not by value, because Floats() sorts strings; a row mixing "8" and "16"
    // would have to list "16" first.
    std::vector<std::string> floats;    // floating numbers the action shows, sorted
    std::function<void(HeroScene&)> check;  // what the board shows right after the action
};

// Shared by the parameterized suite and by the single TEST_F cases further down, which take no
// row.
class HeroActionTest : public HeroScene {};

// Reach is a square: the distance is the larger of the column and row differences, so from (1, 1)
// the cell (3, 3) is two away and (4, 4) is three. The heroes that add to a stock from its own
// amount cap the gain at 100 but set no floor: 150 food gives 100, 30 gives 30 and -5 gives -5.
// Those that read another stock cap it at 120.
std::vector<ActionCase> AllCases() {
    return {
        {"0 archer: beasts within two fall and feed", 0, 1, 1,
         [](HeroScene& s) { s.Put({{0, 0, Beast, 1}, {3, 3, Beast, 1}, {4, 4, Beast, 1}}); },
         Clip::Skill, 1, {16, 0, 0}, {"8", "8"},
         [](HeroScene& s) {
             auto& t = s;
             EXPECT_EQ(t.Cell(0, 0).kind, Empty);
             EXPECT_EQ(t.Cell(3, 3).kind, Empty);
             EXPECT_EQ(t.Cell(4, 4).kind, Beast) << "three cells away is out of reach";
             EXPECT_EQ(t.world->datas->monsterKill, 2);
         }},
        {"1 feast: three food showing 2 each give 27 and are used up", 1, 2, 1,
         [](HeroScene& s) {
             auto& t = s;
             // Apart from each other, so they never match.
             t.PutNumbered(0, 0, Food, 2, 2);
             // Column 1 stays empty between this block and the one at (0, 0), which keeps two
             // equal food blocks from touching.
             t.PutNumbered(2, 0, Food, 2, 2);
             t.PutNumbered(4, 1, Food, 2, 2);
         },
         Clip::Move, 7, {27, 0, 0}, {"9", "9", "9"},
         [](HeroScene& s) {
             auto& t = s;
             EXPECT_EQ(t.Kinds(Food), 0);
         }},
        {"2 agronomist: every food within two becomes the top level, whatever it was", 2, 1, 1,
         [](HeroScene& s) {
             auto& t = s;
             // The limit is one above the top level: 4 here means that blocks are lifted to 3. The
             // industry and culture rows below follow the same rule, 5 giving level 4 and 3 giving
             // level 2.
             t.world->datas->limits[game::ToNumber(Food)] = 4;
             // Three food blocks of levels 1, 3 and 2 are in reach, yet the row expects a single
             // 10: the gain is paid once for the action, not once per block.
             t.Put({{0, 0, Food, 1}, {2, 0, Food, 3}, {3, 3, Food, 2}, {4, 4, Food, 1}, {0, 2, Culture, 1}});
         },
         Clip::None, 0, {10, 0, 0}, {"10"},
         [](HeroScene& s) {
             auto& t = s;
             EXPECT_EQ(t.Cell(0, 0).level, 3);
             EXPECT_EQ(t.Cell(2, 0).level, 3);
             EXPECT_EQ(t.Cell(3, 3).level, 3);
             EXPECT_EQ(t.Cell(3, 3).number, 10) << "refreshed as new: the Hero Mode number of level 3";
             EXPECT_EQ(t.Cell(4, 4).level, 1) << "out of reach";
             EXPECT_EQ(t.Cell(0, 2).level, 1) << "another kind";
         }},
        {"3 craftsman: industry within two to the top level", 3, 2, 2,
         [](HeroScene& s) {
             auto& t = s;
             t.world->datas->limits[game::ToNumber(Industry)] = 5;
             // Both industry blocks sit on corners of the square two cells out, the farthest
             // points still in reach. The food right beside the hero shows that kind matters as
             // well as distance.
             t.Put({{0, 0, Industry, 1}, {4, 4, Industry, 2}, {2, 3, Food, 1}});
         },
         Clip::None, 0, {0, 10, 0}, {"10"},
         [](HeroScene& s) {
             auto& t = s;
             EXPECT_EQ(t.Cell(0, 0).level, 4);
             EXPECT_EQ(t.Cell(4, 4).level, 4);
             EXPECT_EQ(t.Cell(2, 3).level, 1);
         }},
        {"4 scholar: culture within two to the top level", 4, 2, 2,
         [](HeroScene& s) {
             auto& t = s;
             t.world->datas->limits[game::ToNumber(Culture)] = 3;
             t.Put({{0, 1, Culture, 1}, {4, 3, Culture, 1}});
         },
         Clip::None, 0, {0, 0, 10}, {"10"},
         [](HeroScene& s) {
             auto& t = s;
             EXPECT_EQ(t.Cell(0, 1).level, 2);
             EXPECT_EQ(t.Cell(4, 3).level, 2);
         }},
        {"5 bomb disposal: sites within three cleared for 20 each", 5, 2, 2,
         [](HeroScene& s) {
             auto& t = s;
             // The starting region is five by five, so the site in column 6, which has to be out
             // of reach, needs the wider board.
             t.WidenBoard();
             t.Put({{0, 0, Bomb, 1}, {4, 4, Bomb, 1}, {6, 2, Bomb, 1}});
             t.HideFloats();
         },
         Clip::Skill, 15, {0, 0, 40}, {"20", "20"},
         [](HeroScene& s) {
             auto& t = s;
             EXPECT_EQ(t.Cell(0, 0).kind, Empty);
             EXPECT_EQ(t.Cell(4, 4).kind, Empty);
             EXPECT_EQ(t.Cell(6, 2).kind, Bomb) << "four columns away";
         }},
        {"6 conqueror on an empty cell: 60 culture, three wars, the first on its own cell", 6, 2, 2, nullptr,
         Clip::None, 0, {0, 0, 60}, {"60"},
         [](HeroScene& s) {
             auto& t = s;
             EXPECT_EQ(t.Cell(2, 2).kind, War);
             // Together with the check of cell (2, 2), this leaves the places of the other two
             // wars open; the loop below tests them wherever they landed.
             EXPECT_EQ(t.Kinds(War), 3);
             ASSERT_EQ(t.world->wars.size(), 3u);
             // The list holds pointers to the board's own blocks, in the order the wars broke out,
             // so comparing addresses proves which cell came first.
             EXPECT_EQ(t.world->wars[0], &t.Cell(2, 2));
             for (game::Block* w : t.world->wars) {
                 EXPECT_FALSE(t.Free(w->x, w->y));
                 EXPECT_EQ(w->level, 1) << "era index 0 + 1";
                 // Two starting numbers are possible, so the row accepts either instead of fixing
                 // one.
                 EXPECT_TRUE(w->number == 6 || w->number == 7);
             }
         }},
        {"7 peacemaker: wars within three end for 15 each and stop counting", 7, 2, 2,
         [](HeroScene& s) {
             auto& t = s;
             t.WidenBoard();
             // From (2, 2) the first war is two cells away, the second three columns and the third
             // four. Two wars therefore end, for 2 * 15 = 30.
             t.Put({{0, 0, War, 1}, {5, 4, War, 1}, {6, 1, War, 1}});
         },
         Clip::Skill, 15, {0, 0, 30}, {"15", "15"},
         [](HeroScene& s) {
             auto& t = s;
             EXPECT_EQ(t.Cell(0, 0).kind, Empty);
             EXPECT_EQ(t.Cell(5, 4).kind, Empty);
             ASSERT_EQ(t.world->wars.size(), 1u);
             EXPECT_EQ(t.world->wars[0], &t.Cell(6, 1));
             // This counter matches the two wars that ended, while world->wars lists the one still
             // on the board.
             EXPECT_EQ(t.world->datas->wars, 2);
         }},
        {"8 time traveller at turn 100: turn 85, its year, the era kept", 8, 2, 2,
         [](HeroScene& s) {
             game::TimeScore& c = *s.world->buttomUI->timeScore;
             c.turn = 100;
             // Derived from the turn, so that clock and calendar agree before the hero turns them
             // back.
             c.year = game::HeroShow::CountYear(100);
             c.lastTurn = 30;
             c.backAge = 2;
         },
         Clip::Other, 1, {0, 0, 0}, {},
         [](HeroScene& s) {
             game::TimeScore& c = *s.world->buttomUI->timeScore;
             // The hero takes 15 off both counters: turn goes from 100 to 85 and lastTurn from 30
             // to 15. backAge keeps the value it was given.
             EXPECT_EQ(c.turn, 85);
             EXPECT_EQ(c.year, game::TimeScore::YearAfter(85));
             EXPECT_EQ(c.lastTurn, 15);
             EXPECT_EQ(c.backAge, 2);
             // The shown text has to be rewritten along with the year, in the language of the menu
             // data; comparing the number alone would miss a stale label.
             EXPECT_EQ(c.yearText->text->text, game::TimeScore::YearLabel(c.year, game::LanguageOf(s.world->menuData)));
         }},
        {"8 time traveller early in the game stops at turn 0", 8, 2, 2,
         [](HeroScene& s) {
             game::TimeScore& c = *s.world->buttomUI->timeScore;
             c.turn = 10;
             c.year = game::HeroShow::CountYear(10);
             c.lastTurn = 4;
         },
         Clip::Other, 1, {0, 0, 0}, {},
         [](HeroScene& s) {
             game::TimeScore& c = *s.world->buttomUI->timeScore;
             // Both subtractions would go below zero, 10 - 15 = -5 and 4 - 15 = -11, and each is
             // held at 0. The year follows the turn to 0.
             EXPECT_EQ(c.turn, 0);
             EXPECT_EQ(c.year, 0);
             EXPECT_EQ(c.lastTurn, 0);
         }},
        {"9 architect on an empty cell builds the wonder there with its light", 9, 3, 1, nullptr,
         Clip::None, 0, {0, 0, 0}, {},
         [](HeroScene& s) {
             auto& t = s;
             EXPECT_EQ(t.Cell(3, 1).kind, Wonder);
             EXPECT_EQ(t.Cell(3, 1).level, 0) << "the first wonder";
             EXPECT_EQ(t.world->datas->wonderBuild, 1);
             // Building the wonder has to update three things together: the block's kind, the
             // buildings list and the set of free cells.
             ASSERT_EQ(t.world->buildings.size(), 1u);
             EXPECT_FALSE(t.Free(3, 1));
             EXPECT_TRUE(t.world->light1->ActiveSelf());
             EXPECT_GE(t.world->light1->disAppear, game::RotateLight::kFadeInBelow) << "the light has just begun";
             EXPECT_EQ(t.world->light1->WorldPosition(), t.Cell(3, 1).WorldPosition());
         }},
        {"9 architect on a full board counts the wonder and builds nothing", 9, 3, 1,
         [](HeroScene& s) { s.Fill(Beast); },
         Clip::None, 0, {0, 0, 0}, {},
         [](HeroScene& s) {
             // The count goes up even when no cell can take the wonder, so wonderBuild may be
             // larger than the number of entries in buildings.
             EXPECT_EQ(s.world->datas->wonderBuild, 1);
             EXPECT_TRUE(s.world->buildings.empty());
             EXPECT_EQ(s.Kinds(Beast), 25);
         }},
        {"10 reformer: decayed numbers within three start afresh", 10, 0, 0,
         [](HeroScene& s) {
             auto& t = s;
             t.WidenBoard();
             // Level 2 starts at 7 and level 1 at 4, so the shown 2 and 1 stand for worn-down
             // numbers. This block is exactly three cells away on the diagonal, the edge of the
             // reach.
             t.PutNumbered(3, 3, Food, 2, 2);
             t.PutNumbered(1, 0, Industry, 1, 1);
             t.PutNumbered(4, 0, Culture, 1, 1);
             t.Put({{2, 2, Beast, 1}});
         },
         Clip::None, 0, {0, 0, 0}, {},
         [](HeroScene& s) {
             auto& t = s;
             EXPECT_EQ(t.Cell(3, 3).number, 7);
             EXPECT_EQ(t.Cell(1, 0).number, 4);
             EXPECT_EQ(t.Cell(4, 0).number, 1) << "four columns away";
             EXPECT_EQ(t.Cell(2, 2).kind, Beast);
         }},
        {"11 pioneer on a beast: the eight cells around become new food", 11, 2, 2,
         [](HeroScene& s) { s.Put({{2, 2, Beast, 1}}); },
         Clip::None, 0, {0, 0, 0}, {},
         [](HeroScene& s) {
             // Counted as soon as the action ends, before the neighbouring food blocks have had
             // time to combine. A total of eight also proves that nothing was placed beyond the
             // ring and that the beast in the middle stayed.
             EXPECT_EQ(s.Kinds(Food), 8);
             for (int y = 1; y <= 3; ++y)
                 for (int x = 1; x <= 3; ++x)
                     if (x != 2 || y != 2) {
                         EXPECT_EQ(s.world->blockCells[x][y]->kind, Food) << x << "," << y;
                         // Compared with the lowest level currently in force instead of a fixed 1,
                         // since lows can differ between games.
                         EXPECT_EQ(s.world->blockCells[x][y]->level, s.world->datas->lows[game::ToNumber(Food)]);
                         EXPECT_FALSE(s.Free(x, y));
                     }
         }},
        {"12 bard: eight culture blocks, the hero's own empty cell first", 12, 0, 0, nullptr,
         Clip::None, 0, {0, 0, 0}, {},
         [](HeroScene& s) {
             // A corner cell has just three neighbours, so with the hero's own cell the first ring
             // gives four places and the other four blocks must go farther out.
             EXPECT_EQ(s.Kinds(Culture), 8);
             EXPECT_EQ(s.world->blockCells[0][0]->kind, Culture);
         }},
        {"13 foreman with two empty cells left makes two", 13, 0, 0,
         [](HeroScene& s) {
             // Fill writes to the cells listed in freeBlocks, so these two are taken out first and
             // stay empty while the other 23 become beasts. They must be put back afterwards, or
             // the list would no longer agree with the board. Both are four cells from the hero at
             // (0, 0).
             game::Block* a = s.world->blockCells[4][4];
             game::Block* b = s.world->blockCells[3][4];
             std::erase(s.world->freeBlocks, a);
             std::erase(s.world->freeBlocks, b);
             s.Fill(Beast);
             s.world->freeBlocks.push_back(a);
             s.world->freeBlocks.push_back(b);
         },
         Clip::None, 0, {0, 0, 0}, {},
         [](HeroScene& s) {
             // Running out of empty cells ends the building early; the two blocks already made
             // stay.
             EXPECT_EQ(s.Kinds(Industry), 2);
             EXPECT_EQ(s.world->blockCells[4][4]->kind, Industry);
             EXPECT_EQ(s.world->blockCells[3][4]->kind, Industry);
         }},
        {"14 industrialist with 150 industry gives 100", 14, 2, 2, [](HeroScene& s) { s.world->rock = 150; },
         Clip::Skill, 5, {0, 100, 0}, {"100"}, nullptr},
        {"14 industrialist with 30 industry gives 30", 14, 2, 2, [](HeroScene& s) { s.world->rock = 30; },
         Clip::Skill, 5, {0, 30, 0}, {"30"}, nullptr},
        {"15 granary keeper with 150 food gives 100", 15, 2, 2, [](HeroScene& s) { s.world->food = 150; },
         Clip::Skill, 11, {100, 0, 0}, {"100"}, nullptr},
        {"15 granary keeper with 30 food gives 30", 15, 2, 2, [](HeroScene& s) { s.world->food = 30; },
         Clip::Skill, 11, {30, 0, 0}, {"30"}, nullptr},
        {"15 granary keeper with -5 food gives -5", 15, 2, 2, [](HeroScene& s) { s.world->food = -5; },
         Clip::Skill, 11, {-5, 0, 0}, {"-5"}, nullptr},
        {"16 visionary with culture 5 of 15 gives 11", 16, 2, 2,
         [](HeroScene& s) {
             // The gain is the need minus the culture plus one: 15 - 5 + 1 = 11, which leaves 16,
             // one past the need.
             s.world->culture = 5;
             s.world->datas->nextTechNeed = 15;
         },
         Clip::Skill, 6, {0, 0, 11}, {"11"}, nullptr},
        {"16 visionary with culture 17 of 15 takes 1 away", 16, 2, 2,
         [](HeroScene& s) {
             // The same sum turns negative here: 15 - 17 + 1 = -1. Culture again ends at 16, so
             // the hero sets the stock to a fixed point and can lower it.
             s.world->culture = 17;
             s.world->datas->nextTechNeed = 15;
         },
         Clip::Skill, 6, {0, 0, -1}, {"-1"}, nullptr},
        {"17 chronicler: 8 for each culture block within two, which stay", 17, 2, 2,
         [](HeroScene& s) {
             auto& t = s;
             t.WidenBoard();
             // The culture at (0, 0) and (4, 4) pays and the one three columns away does not,
             // giving 2 * 8 = 16. The level 2 block pays the same 8 as the level 1 block.
             t.Put({{0, 0, Culture, 1}, {4, 4, Culture, 2}, {5, 2, Culture, 1}, {2, 0, Food, 1}});
             t.HideFloats();
         },
         Clip::Other, 2, {0, 0, 16}, {"8", "8"},
         [](HeroScene& s) { EXPECT_EQ(s.Kinds(Culture), 3); }},
        {"18 shepherd: 8 for each food block within two", 18, 2, 2,
         [](HeroScene& s) { s.Put({{1, 1, Food, 1}, {3, 4, Food, 2}, {0, 3, Industry, 1}}); },
         Clip::Other, 3, {16, 0, 0}, {"8", "8"},
         [](HeroScene& s) { EXPECT_EQ(s.Kinds(Food), 2); }},
        {"19 blacksmith: 8 for each industry block within two", 19, 0, 0,
         [](HeroScene& s) { s.Put({{2, 2, Industry, 1}, {3, 0, Industry, 1}}); },
         Clip::Other, 4, {0, 8, 0}, {"8"},
         [](HeroScene& s) { EXPECT_EQ(s.Kinds(Industry), 2); }},
        {"20 general clears beasts, wars and bombs, and nothing else, for nothing", 20, 2, 2,
         [](HeroScene& s) {
             auto& t = s;
             // All six blocks lie within two cells of the hero, so the wonder, food and culture
             // survive because of their kind and not because of distance.
             t.Put({{0, 0, Beast, 1}, {4, 4, War, 1}, {1, 3, Bomb, 1}, {3, 0, Wonder, 0}, {0, 4, Food, 1},
                    {4, 1, Culture, 1}});
             t.HideFloats();
         },
         Clip::Skill, 1, {0, 0, 0}, {},
         [](HeroScene& s) {
             auto& t = s;
             EXPECT_EQ(t.Cell(0, 0).kind, Empty);
             EXPECT_EQ(t.Cell(4, 4).kind, Empty);
             EXPECT_EQ(t.Cell(1, 3).kind, Empty);
             // Clearing the cell is not enough: the war must leave the world's list as well.
             EXPECT_TRUE(t.world->wars.empty());
             EXPECT_EQ(t.Cell(3, 0).kind, Wonder);
             EXPECT_EQ(t.Cell(0, 4).kind, Food);
             EXPECT_EQ(t.Cell(4, 1).kind, Culture);
         }},
        {"21 great artist with 150 culture gives 100", 21, 2, 2, [](HeroScene& s) { s.world->culture = 150; },
         Clip::Skill, 6, {0, 0, 100}, {"100"}, nullptr},
        {"22 chief engineer: industry as much as culture, at most 120", 22, 2, 2,
         [](HeroScene& s) { s.world->culture = 200; }, Clip::Other, 6, {0, 120, 0}, {"120"}, nullptr},
        {"23 merchant: food as much as industry", 23, 2, 2, [](HeroScene& s) { s.world->rock = 50; },
         Clip::Skill, 11, {50, 0, 0}, {"50"}, nullptr},
        {"24 patron: culture as much as food, at most 120", 24, 2, 2, [](HeroScene& s) { s.world->food = 130; },
         Clip::Skill, 8, {0, 0, 120}, {"120"}, nullptr},
    };
}

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// ActionCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const ActionCase& c, std::ostream* os) { *os << c.name; }

// Adds the row parameter to the fixture, which GetParam() needs.
class HeroAction : public HeroActionTest, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(HeroAction, EveryHeroActsAsItsRowSays) {
    const ActionCase& c = GetParam();
    LoadHero();
    // Zeroed before setUp runs, so a row that sets its own culture keeps it.
    world->culture = 0;
    if (c.setUp) c.setUp(*this);
    // Amounts still on their way count here too, so anything setUp has set moving is not taken for
    // the hero's gain.
    Totals before{FoodTotal(), RockTotal(), CultureTotal()};
    game::Sound& sound = *world->sound;

    Give({c.hero});
    // The steps of UseHero are written out because the bar and the put-down sound have to be
    // checked between the drop and the action.
    DragSlotTo(0, CellCentre(c.x, c.y));
    ASSERT_TRUE(world->heroShow->ActiveSelf()) << "not put down";
    EXPECT_TRUE(world->buttomUI->heroNumbers.empty()) << "the hero leaves the bar when put down";
    ASSERT_FALSE(sound.History().empty());
    EXPECT_EQ(sound.History().back(), sound.otherSounds[6]) << "the put-down sound";
    // The history's length now is the index of the next clip to be played, which makes
    // History()[heard] the first sound of the action.
    size_t heard = sound.History().size();
    // Floats() reports whatever is active, so numbers left from setUp or the drop would otherwise
    // mix with those of the action.
    HideFloats();
    WaitForAction();

    // The action's own sound comes first.
    const game::Clip* expected = nullptr;
    switch (c.clip) {
        case Clip::Move: expected = &sound.moveSounds[c.slot]; break;
        case Clip::Skill: expected = &sound.skillSounds[c.slot]; break;
        case Clip::Other: expected = &sound.otherSounds[c.slot]; break;
        case Clip::None: break;
    }
    if (expected) {
        // Guards the index in the next line: if the action was silent, History()[heard] would read
        // past the end. Sounds after the first are not compared.
        ASSERT_GT(sound.History().size(), heard);
        EXPECT_EQ(sound.History()[heard], *expected);
    } else {
        // Move sounds are deliberately not excluded here; only clips from the skill and other
        // tables count as the hero's own.
        for (size_t i = heard; i < sound.History().size(); ++i) {
            const game::Clip& clip = sound.History()[i];
            EXPECT_EQ(std::count(sound.skillSounds.begin(), sound.skillSounds.end(), clip), 0);
            EXPECT_EQ(std::count(sound.otherSounds.begin(), sound.otherSounds.end(), clip), 0);
        }
    }
    // Counting the waiting amount makes the result independent of how much has arrived: with 150
    // rock and a gain of 100 the total is 250 throughout.
    EXPECT_EQ(FoodTotal() - before.food, c.gain.food);
    EXPECT_EQ(RockTotal() - before.rock, c.gain.rock);
    EXPECT_EQ(CultureTotal() - before.culture, c.gain.culture);
    EXPECT_EQ(Floats(), c.floats);
    if (c.check) c.check(*this);
}

// The rows are built while googletest registers its tests, before a scene exists, which is why
// board changes sit in functions that receive the scene later.
INSTANTIATE_TEST_SUITE_P(Heroes, HeroAction, ::testing::ValuesIn(AllCases()), testing_support::NameOfCase());

TEST_F(HeroActionTest, FloatsStandOnTheCellsTheyComeFrom) {
    LoadHero();
    Put({{0, 0, Beast, 1}, {2, 3, Beast, 1}});
    HideFloats();
    UseHero(0, 1, 1);
    std::vector<engine::Vec2> at;
    for (const game::FloatUI* f : world->floatUIs)
        if (f->ActiveSelf()) at.push_back(f->anchoredPosition);
    // Must be fatal, as the lines below index two entries. It also stops the test when UseHero
    // failed, because an ASSERT inside a helper leaves only that helper.
    ASSERT_EQ(at.size(), 2u);
    // Positions are read in the order of floatUIs, so this relies on the beast at (0, 0) being
    // handled before the one at (2, 3).
    EXPECT_EQ(at[0], Cell(0, 0).BoardPosition() + engine::Vec2(0, 20));
    EXPECT_EQ(at[1], Cell(2, 3).BoardPosition() + engine::Vec2(0, 20));
}

TEST_F(HeroActionTest, RefreshedBlocksMatchWhenTheyHaveAppeared) {
    // Hero 2 lifts two level-1 food blocks beside a level-3 one to level 3: three in a row combine.
    LoadHero();
    world->datas->limits[game::ToNumber(Food)] = 4;
    // The three levels differ, so the row cannot combine before the hero acts. With the limit at 4
    // all of them become level 3, and the hero's cell two rows away stays out of the match.
    Put({{0, 0, Food, 1}, {1, 0, Food, 3}, {2, 0, Food, 2}});
    UseHero(2, 1, 2);
    // The match comes after the action, once the refreshed blocks have appeared, so the board
    // needs time to finish before the count is read.
    Settle();
    EXPECT_EQ(world->datas->combineCount, 1);
    EXPECT_EQ(Kinds(Food), 1);
}

TEST_F(HeroActionTest, ASecondHeroPutDownWhileTheFirstPlaysLetsTheFirstActFirst) {
    LoadHero();
    // Both stocks stay under the cap of 100, so each hero doubles its own: food 30 to 60 and rock
    // 40 to 80. The different amounts keep the two results apart.
    world->food = 30;
    world->rock = 40;
    Give({15, 14});
    DragSlotTo(0, CellCentre(1, 1));
    ASSERT_TRUE(world->heroShow->ActiveSelf());
    // The bar moved hero 14 into slot 0.
    DragSlotTo(0, CellCentre(3, 3));
    // Checked before any waiting, which shows that the second drop itself makes the first hero
    // act.
    EXPECT_EQ(FoodTotal(), 60) << "hero 15 acted when hero 14 took the board";
    WaitForAction();
    EXPECT_EQ(RockTotal(), 80);
}

TEST_F(HeroActionTest, FindNearbyEmptySearchesOutwardUpToFourCells) {
    LoadHero();
    WidenBoard();
    world->hightLimit = 10;
    // Raising the limit opens rows 5 to 9, and their cells are added to the free list by hand, so
    // the whole ten by ten board is in play.
    for (int y = 5; y < 10; ++y)
        for (int x = 0; x < 10; ++x) world->freeBlocks.push_back(world->blockCells[x][y]);
    game::HeroShow& show = *world->heroShow;

    struct Probe {
        const char* name;
        int x, y;
        std::vector<std::pair<int, int>> empty;  // the only empty cells
        std::vector<std::pair<int, int>> allowed;  // what may be returned; none when empty
    };
    // Rings are squares around the start: from (5, 5), (6, 6) lies on ring 1 and (5, 8) on ring 3.
    // From (0, 0), (4, 4) is on ring 4 and still found, while (5, 0) is on ring 5 and is not.
    const std::vector<Probe> probes = {
        {"its own empty cell first", 5, 5, {{5, 5}, {5, 6}}, {{5, 5}}},
        {"the nearest ring wins over a farther one", 5, 5, {{6, 6}, {5, 8}}, {{6, 6}}},
        {"one of the ring's cells, at random", 5, 5, {{4, 4}, {6, 5}, {9, 9}}, {{4, 4}, {6, 5}}},
        {"four cells away is still found", 0, 0, {{4, 4}}, {{4, 4}}},
        {"five cells away is too far", 0, 0, {{5, 0}, {9, 9}}, {}},
        {"the board's edge ends the square", 9, 9, {{9, 5}}, {{9, 5}}},
        {"a full board gives none", 2, 2, {}, {}},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.name);
        // Resets what the previous probe left empty. Only kind is changed and freeBlocks stays as
        // it was, so the search has to go by a cell's kind.
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) world->blockCells[x][y]->kind = Beast;
        for (auto [x, y] : p.empty) world->blockCells[x][y]->kind = Empty;
        // The search starts from the hero's own coordinates, so setting them is enough and no hero
        // has to be put down.
        show.x = p.x;
        show.y = p.y;
        // The choice within a ring is random, so one draw could be right by luck. Every draw must
        // be an allowed cell, but the loop does not demand that each allowed cell turns up.
        for (int draw = 0; draw < 20; ++draw) {
            game::Block* found = show.FindNearbyEmpty();
            if (p.allowed.empty()) {
                EXPECT_EQ(found, nullptr);
                continue;
            }
            ASSERT_NE(found, nullptr);
            EXPECT_NE(std::find(p.allowed.begin(), p.allowed.end(), std::make_pair(found->x, found->y)),
                      p.allowed.end())
                << found->x << "," << found->y;
        }
    }
}

TEST(HeroShowYears, CountYearSumsTheCalendarSteps) {
    // Years per turn shrink as the game goes on: 100 each up to turn 47, then 1980 over 33 turns
    // (60 each), 3600 over the next 120 (30 each), 1690 over 240, and 30 over the last 30. A
    // negative turn counts as 0.
    const std::pair<int, int> cases[] = {{-3, 0}, {0, 0}, {1, 100}, {47, 4700}, {80, 6680},
                                         {200, 10280}, {440, 11970}, {470, 12000}};
    for (auto [turns, year] : cases) {
        SCOPED_TRACE(turns);
        EXPECT_EQ(game::HeroShow::CountYear(turns), year);
    }
}

}  // namespace
}  // namespace hero_test
