/*
 * Drives the new-technology panel on a loaded battle scene and checks its offer, its payment, its
 * hold on the clock and its look. A case sets the stocks with Prepare, may swap the technology
 * table, then opens the panel, chooses by pointer or by a direct call, and waits for it to close.
 * The panel stops game time, so opening and closing advance on real-time frames, and canClick
 * marks the span in which a choice counts. Prepare must come first, because it loads the scene and
 * sets the panel pointer the helpers use. The parameterised suites repeat one flow per difficulty,
 * game mode or language.
 */
#include "game/progression/NewTech.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/ui/ScreenLayout.h"
#include "game/bar/ButtomUI.h"
#include "game/effects/Sound.h"
#include "game/progression/TechSelection.h"
#include "support/CaseName.h"
#include "tests/game/board/BoardSceneFixture.h"

namespace {

using board_test::BoardScene;
using engine::InputEventType;
using game::NewTech;
using game::TechSelection;

class NewTechTest : public BoardScene {
protected:
    // A quiet battle scene with culture at the need, ready to open the panel.
    NewTech& Prepare(int difficulty = 2, int hard = 0, int culture = 20, int need = 15) {
        // The difficulty is written before the scene is loaded, so loading already sees it.
        // Culture and need are written afterwards, so the values a case asks for replace the
        // loaded ones.
        Menu().difficulty = difficulty;
        game::World& w = hard ? Load(hard) : LoadQuiet();
        if (hard) {
            // For a hard game the block queue is emptied and entry 5 is left as the only non-zero
            // weight before NewPoor is called. A case that needs other weights must write gailv
            // after Prepare, or they are lost here.
            w.appearBlocks.clear();
            w.datas->gailv = {0, 0, 0, 0, 0, 1, 0, 0};
            w.datas->NewPoor();
        }
        w.culture = culture;
        w.datas->nextTechNeed = need;
        // Culture goes straight into the stock here, so the marker is switched on by hand. A
        // choice is expected to switch it off, and leaving without a choice to keep it.
        w.buttomUI->techAwake->SetActive(true);
        tech = w.newTech;
        return *tech;
    }
    // A table of rows 0..ages.size()-1 in the given technology eras.
    void UseTable(const std::vector<int>& ages) {
        // Must run before the panel is opened, because the offer is built from this table. The
        // index in ages is both the row's position and its number, which is what SelectTech takes.
        // For example {-1, 0, 1} gives row 1 to era 0 and row 2 to era 1. The era count starts at
        // 0, so a row of age -1 is never on offer.
        auto& table = world->datas->newTechjsons;
        table.clear();
        for (int i = 0; i < static_cast<int>(ages.size()); ++i) {
            game::NewTechJson t;
            t.number = i;
            t.age = ages[i];
            t.name = "科技" + std::to_string(i);
            t.englishName = "Tech " + std::to_string(i);
            table.push_back(t);
        }
    }
    // Opens the panel and plays real-time frames until a choice can be made.
    void Open() {
        // ShowTech only starts the opening; canClick turns true some frames later. The limit of
        // 100 frames keeps a panel that never opens from hanging the run. A failed assertion
        // leaves only this helper, and the calling test carries on with the failure recorded.
        tech->ShowTech();
        for (int i = 0; i < 100 && !tech->canClick; ++i) fx->Frame();
        ASSERT_TRUE(tech->canClick);
    }
    // Plays frames until the panel has closed.
    void WaitClosed() {
        for (int i = 0; i < 100 && tech->IsShown(); ++i) fx->Frame();
        ASSERT_FALSE(tech->IsShown());
    }
    // Hidden cards are skipped, so the length of the result is the number of technologies on
    // offer, and the order is that of the cards.
    std::vector<int> Shown() const {
        std::vector<int> out;
        for (TechSelection* card : tech->techSelections)
            if (card->ActiveSelf()) out.push_back(card->number);
        return out;
    }
    engine::Vec2 Centre(engine::Node* node) const { return node->WorldRect().Center(); }
    // The injected event is followed by one frame so that hover effects can be read as soon as
    // this returns.
    void Move(engine::Vec2 at) {
        fx->Inject(InputEventType::MouseMove, at);
        fx->Frame();
    }
    void Click(engine::Vec2 at) { fx->Click(at); }
    float TimeScale() { return fx->engine.time().timeScale; }
    // The history covers the whole scene so far, so a test takes this count before an action and
    // compares it afterwards.
    int Played(const game::Clip& clip) const {
        const auto& history = world->sound->History();
        return static_cast<int>(std::count(history.begin(), history.end(), clip));
    }

    // Null until Prepare has run; Open, WaitClosed and Shown use it without a check.
    NewTech* tech = nullptr;
};

TEST_F(NewTechTest, ThePanelStopsTimeAndAnimatesOnRealTime) {
    NewTech& t = Prepare();
    // The count of fixed steps is the witness for stopped time: it must be the same after the 28
    // frames of the opening, and must grow once the panel has closed.
    long steps = fx->engine.time().fixedStepCount;
    engine::Node* window = t.panel->Find("Window");
    t.ShowTech();
    EXPECT_EQ(TimeScale(), 0);
    EXPECT_TRUE(t.IsShown());
    EXPECT_FALSE(t.canClick);
    // Eight frames put the test in the middle of the opening: the window has already grown past
    // 0.8, yet no choice is accepted. Twenty more must finish it, with scale and opacity at
    // exactly 1 and the animator switched off.
    fx->Frame(8);
    EXPECT_GT(window->localScale.x, 0.8f) << "the opening moves while time is stopped";
    EXPECT_LT(t.panel->group->alpha, 1.0f + 1e-6f);
    EXPECT_FALSE(t.canClick) << "still opening";
    fx->Frame(20);
    EXPECT_TRUE(t.canClick);
    EXPECT_FALSE(t.animator.IsEnabled());
    EXPECT_FLOAT_EQ(window->localScale.x, 1);
    EXPECT_FLOAT_EQ(t.panel->group->alpha, 1);
    EXPECT_EQ(fx->engine.time().fixedStepCount, steps) << "no fixed step runs while the panel is up";

    // Close takes the choice away at once, but the panel stays visible and the clock stays stopped
    // until the closing animation ends. Only then does the time scale return to 1.
    t.Close();
    EXPECT_FALSE(t.canClick);
    fx->Frame(5);
    EXPECT_TRUE(t.IsShown()) << "closing";
    EXPECT_EQ(TimeScale(), 0);
    WaitClosed();
    EXPECT_EQ(TimeScale(), 1);
    EXPECT_TRUE(t.animator.GetBool("appear")) << "ready to open again";
    // Leaving without a choice changes nothing; the marker stays.
    EXPECT_TRUE(world->datas->unlockTechs.empty());
    EXPECT_EQ(world->culture, 20);
    EXPECT_EQ(world->datas->nextTechNeed, 15);
    EXPECT_TRUE(world->buttomUI->techAwake->ActiveSelf());
    // With the clock running again, a single frame must bring at least one fixed step.
    fx->Frame();
    EXPECT_GT(fx->engine.time().fixedStepCount, steps);
    // And it opens again.
    Open();
}

TEST_F(NewTechTest, AChoiceThroughThePointerPaysTheNeedAndClosesThePanel) {
    NewTech& t = Prepare(/*difficulty*/ 2, 0, /*culture*/ 20, /*need*/ 15);
    t.ShowTech();
    fx->Frame(3);
    ASSERT_FALSE(t.canClick);
    // The panel is visible but canClick is still false, so this click lands on a card and must be
    // dropped. Otherwise a player could buy a technology by clicking while the cards are still
    // moving.
    Click(Centre(t.techSelections[0]));
    EXPECT_TRUE(world->datas->unlockTechs.empty()) << "a click during the opening does nothing";

    for (int i = 0; i < 100 && !t.canClick; ++i) fx->Frame();
    TechSelection* first = t.techSelections[0];
    TechSelection* second = t.techSelections[1];
    // Counted after the opening, because the pointer already rests on the first card from the
    // earlier click. Moving to the second card must then add exactly one selection sound.
    int selections = Played(world->sound->selection);
    Move(Centre(second));
    EXPECT_TRUE(second->OutlineOn());
    EXPECT_FLOAT_EQ(second->localScale.x, TechSelection::kHighlightScale);
    EXPECT_FLOAT_EQ(second->image->image->color.r, TechSelection::kHighlightTint);
    EXPECT_EQ(Played(world->sound->selection), selections + 1);
    EXPECT_FALSE(first->OutlineOn());
    // Moving to another card must undo the outline, the size and the tint of the one left behind,
    // so that no two cards look chosen.
    Move(Centre(first));
    EXPECT_FALSE(second->OutlineOn());
    EXPECT_FLOAT_EQ(second->localScale.x, 1);
    EXPECT_FLOAT_EQ(second->image->image->color.r, TechSelection::kRestTint);

    int chosen = first->number;
    int newTechClips = Played(world->sound->newTech);
    Click(Centre(first));
    // One click does the whole purchase: the number joins the unlocked list, 20 - 15 leaves 5
    // culture, the next need becomes 8 and the marker goes out. The bar label has to follow in the
    // same step, reading 5/8.
    EXPECT_EQ(world->datas->unlockTechs, (std::vector<int>{chosen}));
    EXPECT_EQ(world->datas->nowTech, 1);
    EXPECT_EQ(world->culture, 5) << "the price is the need; the excess stays";
    EXPECT_EQ(world->datas->nextTechNeed, 8) << "Normal, first choice: 2*1 + 5*0 + 6";
    EXPECT_FALSE(world->buttomUI->techAwake->ActiveSelf());
    EXPECT_EQ(Played(world->sound->newTech), newTechClips + 1);
    EXPECT_EQ(world->buttomUI->culture->text->text->text, "5/8") << "the culture slot shows the new need";
    EXPECT_FALSE(t.canClick);
    // The cards are still on screen while the panel closes, so canClick has to block this click.
    // Without that, one opening could pay twice.
    Click(Centre(second));
    EXPECT_EQ(world->datas->unlockTechs.size(), 1u) << "no second choice while closing";
    WaitClosed();
    EXPECT_EQ(TimeScale(), 1);
}

// A difficulty and the need it leads to.
struct NeedCase {
    // Names the case in the test output. The need field holds the first need in one suite and the
    // end need in the other; hard picks the way Prepare loads the scene.
    const char* name;
    int difficulty, hard, need;
};
// GoogleTest finds this overload by argument type and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const NeedCase& c, std::ostream* os) { *os << c.name; }

class NewTechFirstNeed : public NewTechTest, public ::testing::WithParamInterface<NeedCase> {};

TEST_P(NewTechFirstNeed, TheFirstChoiceSetsTheNextNeedByDifficulty) {
    const NeedCase& c = GetParam();
    NewTech& t = Prepare(c.difficulty, c.hard);
    Open();
    // Calls the choice directly, so the result depends on the difficulty and not on pointer
    // handling. The price is the prepared need of 15 at every difficulty, which is why 5 culture
    // is left in each case.
    t.SelectTech(t.techSelections[0]->number);
    EXPECT_EQ(world->datas->nextTechNeed, c.need);
    EXPECT_EQ(world->culture, 5);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, NewTechFirstNeed,
                         ::testing::Values(NeedCase{"Easy", 1, 0, 8}, NeedCase{"Normal", 2, 0, 8},
                                           NeedCase{"Hard", 3, 1, 14}, NeedCase{"Hell", 4, 1, 16}),
                         testing_support::NameOfCase());

TEST_F(NewTechTest, AnEraOfFiveShowsThreeInTableOrderAndMovesOnAfterItsLast) {
    // Era 0 holds rows 2, 3, 4, 6 and 7; era 1 holds rows 1 and 5. The offer lists all five, while
    // the cards show only the first three. Taking 3 closes the gap, so the cards then read 2, 4
    // and 6.
    NewTech& t = Prepare();
    // Row 0 in no era, five technologies of era 0 between two of era 1.
    UseTable({-1, 1, 0, 0, 0, 1, 0, 0});
    Open();
    EXPECT_EQ(Shown(), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(t.canUsedTechs.size(), 5u);
    t.SelectTech(3);
    WaitClosed();
    world->culture = world->datas->nextTechNeed;
    Open();
    EXPECT_EQ(Shown(), (std::vector<int>{2, 4, 6}));
    // Each choice removes one row of era 0, until only row 7 is left. Culture is not topped up
    // inside the loop, so these direct calls go on with less than the need in stock. The check
    // against the need is tested through the culture slot instead.
    for (int n : {2, 4, 6}) {
        t.SelectTech(n);
        WaitClosed();
        Open();
    }
    EXPECT_EQ(Shown(), (std::vector<int>{7}));
    EXPECT_EQ(world->datas->nowAge, 0);
    t.SelectTech(7);
    EXPECT_EQ(world->datas->nowAge, 1) << "the last of its era moves the era on";
    WaitClosed();
    Open();
    EXPECT_EQ(Shown(), (std::vector<int>{1, 5}));
    // Era 1 has two rows for three cards, and the card without a technology must be hidden.
    EXPECT_FALSE(t.techSelections[2]->ActiveSelf());
}

TEST_F(NewTechTest, AnEmptyOfferStepsTheEraOnceAndOtherwiseShowsNoCard) {
    NewTech& t = Prepare();
    // Row 1 is the whole of era 0 and is marked as unlocked, so the first opening finds nothing
    // and steps to era 1. Taking 2 and 3 moves the era to 2 by choice, and era 2 has no rows, so
    // the next opening steps to 3.
    UseTable({-1, 0, 1, 1, 3});
    world->datas->unlockTechs = {1};
    Open();
    EXPECT_EQ(world->datas->nowAge, 1);
    EXPECT_EQ(Shown(), (std::vector<int>{2, 3}));
    t.SelectTech(2);
    WaitClosed();
    Open();
    t.SelectTech(3);
    WaitClosed();
    EXPECT_EQ(world->datas->nowAge, 2);
    Open();
    EXPECT_EQ(world->datas->nowAge, 3) << "era 2 is empty: one step on";
    EXPECT_EQ(Shown(), (std::vector<int>{4}));
    t.SelectTech(4);
    WaitClosed();
    // Taking row 4 moved the era from 3 to 4. This opening finds era 4 empty and steps once to 5,
    // which is empty too. The panel still opens, without cards, and must still close and restart
    // the clock.
    Open();
    EXPECT_EQ(world->datas->nowAge, 5) << "only one step per opening";
    EXPECT_TRUE(Shown().empty());
    t.Close();
    WaitClosed();
    EXPECT_EQ(TimeScale(), 1);
}

TEST_F(NewTechTest, TheRealTableIsPlayedThroughToVictoryWithoutOfferingRowZero) {
    NewTech& t = Prepare(4, 1);
    int victories = 0;
    // Replaces the victory callback with a counter, which also ends the loop. The limit of 60
    // rounds is well above the 41 choices expected and only stops a run that never reaches
    // victory.
    world->showVictory = [&victories] { ++victories; };
    std::vector<int> chosen;
    std::vector<int> ages;
    for (int round = 0; round < 60 && victories == 0; ++round) {
        // Refilled every round, so each purchase is paid in full however far the need has grown.
        world->culture = world->datas->nextTechNeed;
        Open();
        ASSERT_FALSE(Shown().empty()) << "round " << round;
        EXPECT_LE(Shown().size(), 3u);
        // Read before the click, because the choice may move the era on and the row has to be
        // compared with the era it was offered in.
        int before = world->datas->nowAge;
        int pick = t.techSelections[0]->number;
        EXPECT_EQ(world->datas->newTechjsons[pick].age, before) << "offered in its own era";
        chosen.push_back(pick);
        ages.push_back(before);
        Click(Centre(t.techSelections[0]));
        WaitClosed();
    }
    EXPECT_EQ(victories, 1);
    ASSERT_EQ(chosen.size(), 41u);
    // Sorting a copy shows that rows 1 to 41 were each taken exactly once and row 0 never. The
    // unsorted list is kept to check that row 41 came last.
    std::vector<int> sorted = chosen;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 41; ++i) EXPECT_EQ(sorted[i], i + 1);
    EXPECT_EQ(chosen.back(), 41);
    EXPECT_TRUE(std::is_sorted(ages.begin(), ages.end()));
    EXPECT_EQ(ages.back(), 6);
    EXPECT_EQ(world->datas->nextTechNeed, 800) << "Hell after the final era's technology";
    EXPECT_EQ(world->datas->nowAge, 7);
    EXPECT_EQ(world->datas->nowTech, 41);
}

class NewTechEndNeed : public NewTechTest, public ::testing::WithParamInterface<NeedCase> {};

TEST_P(NewTechEndNeed, TheFinalErasTechnologySetsTheEndNeed) {
    const NeedCase& c = GetParam();
    NewTech& t = Prepare(c.difficulty, c.hard);
    world->datas->unlockTechs.clear();
    // Rows 0 to 40 are marked as unlocked, which leaves row 41 as the only card. The list is
    // filled directly, so none of these rows is paid for or moves the era. The low nowTech shows
    // that the end need does not follow from the number of choices.
    for (int n = 0; n <= 40; ++n) world->datas->unlockTechs.push_back(n);
    world->datas->nowAge = 6;
    world->datas->nowTech = 3;  // however many were chosen
    Open();
    ASSERT_EQ(Shown(), (std::vector<int>{41}));
    t.SelectTech(41);
    EXPECT_EQ(world->datas->nextTechNeed, c.need);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, NewTechEndNeed,
                         ::testing::Values(NeedCase{"Easy", 1, 0, 300}, NeedCase{"Normal", 2, 0, 300},
                                           NeedCase{"Hard", 3, 1, 800}, NeedCase{"Hell", 4, 1, 800}),
                         testing_support::NameOfCase());

TEST_F(NewTechTest, NothingOpensWhileAnotherPauseStopsTime) {
    NewTech& t = Prepare();
    // The language changes after loading, and the title is still expected in English although the
    // opening is refused. The offer, on the other hand, must stay empty.
    world->menuData->english = 1;
    fx->engine.time().timeScale = 0;
    t.ShowTech();
    EXPECT_FALSE(t.IsShown());
    EXPECT_TRUE(t.canUsedTechs.empty());
    EXPECT_EQ(t.title->text->text, "New Technology");
    fx->engine.time().timeScale = 1;
}

TEST_F(NewTechTest, OutOfTableNumbersAreIgnored) {
    NewTech& t = Prepare();
    Open();
    int rows = static_cast<int>(world->datas->newTechjsons.size());
    // Tries one below the first row, one past the last and a number far outside. A number that
    // slipped through would be paid for and would start the closing, so culture and canClick are
    // checked as well.
    for (int n : {-1, rows, 1000}) t.SelectTech(n);
    EXPECT_TRUE(world->datas->unlockTechs.empty());
    EXPECT_EQ(world->culture, 20);
    EXPECT_TRUE(t.canClick) << "the panel stays open for a real choice";
}

struct FoodWeightCase {
    const char* name;
    int hard, nowTech, change;
};
void PrintTo(const FoodWeightCase& c, std::ostream* os) { *os << c.name; }

class NewTechFoodWeight : public NewTechTest, public ::testing::WithParamInterface<FoodWeightCase> {};

TEST_P(NewTechFoodWeight, ANormalGameShiftsTheFoodWeightOnceAtTheSeventhAndSeventeenth) {
    const FoodWeightCase& c = GetParam();
    NewTech& t = Prepare(c.hard ? 3 : 2, c.hard);
    // Written after Prepare, which sets weights of its own for a hard game. Food is the entry
    // holding 5. Three openings at the same progress must shift it once: at the seventh the result
    // is 7, where a shift per opening would give 11.
    world->datas->gailv = {0, 4, 5, 3, 0, 1, 0, 0};
    world->datas->nowTech = c.nowTech;
    for (int opening = 0; opening < 3; ++opening) {
        Open();
        t.Close();
        WaitClosed();
    }
    EXPECT_EQ(world->datas->gailv[game::ToNumber(game::BlockKind::Food)], 5 + c.change);
}

INSTANTIATE_TEST_SUITE_P(ModesAndProgress, NewTechFoodWeight,
                         ::testing::Values(FoodWeightCase{"normal game at the seventh", 0, 7, 2},
                                           FoodWeightCase{"normal game at the seventeenth", 0, 17, -2},
                                           FoodWeightCase{"normal game at the eighth", 0, 8, 0},
                                           FoodWeightCase{"Hero Mode at the seventh", 1, 7, 0},
                                           FoodWeightCase{"Hero Mode at the seventeenth", 1, 17, 0}),
                         testing_support::NameOfCase());

TEST_F(NewTechTest, TheFoodWeightNeverFallsBelowZero) {
    Prepare();
    // Food starts at 1 and the seventeenth takes off 2, so the plain result would be -1; it has to
    // stop at 0.
    world->datas->gailv = {0, 4, 1, 3, 0, 1, 0, 0};
    world->datas->nowTech = 17;
    Open();
    EXPECT_EQ(world->datas->gailv[game::ToNumber(game::BlockKind::Food)], 0);
}

class NewTechLanguage : public NewTechTest, public ::testing::WithParamInterface<int> {
protected:
    // The panel open at the need for a player of the case's language.
    NewTech& OpenInLanguage() {
        const int english = GetParam();
        // The language goes into both the menu data and the stored preferences before Prepare
        // loads the scene. With firstOpen at 1 the game does not count as newly installed, and the
        // language stays as set.
        Menu().english = english;
        Prefs().SetInt("firstOpen", 1);
        Prefs().SetInt("english", english);
        NewTech& t = Prepare();
        Open();
        return t;
    }
};

TEST_P(NewTechLanguage, CardsSpeakThePlayersLanguage) {
    const int english = GetParam();
    NewTech& t = OpenInLanguage();
    // The expected texts come from the row the first card shows, so the test does not depend on
    // the wording of the table. The price on the card is the prepared need of 15.
    const game::NewTechJson& row = world->datas->newTechjsons[t.techSelections[0]->number];
    EXPECT_EQ(t.techSelections[0]->techName->text->text, english ? row.englishName : row.name);
    EXPECT_EQ(t.techSelections[0]->discription->text->text, english ? row.englishDis : row.discription);
    EXPECT_EQ(t.techSelections[0]->image->image->picture, "Pictures/Techs/tech_0" + std::to_string(row.number));
    EXPECT_EQ(t.title->text->text, english ? "New Technology" : "新科技");
    EXPECT_EQ(t.techSelections[0]->price->text->text, english ? "Culture 15" : "文化 15");
}

// The window stays above the bar and its "New technology!" marker, and the
// lines below the cards keep apart from each other, from the close button and
// from a card grown under the pointer.
TEST_P(NewTechLanguage, TheWindowLeavesTheBarInSightAndItsLinesApart) {
    NewTech& t = OpenInLanguage();
    engine::Node* window = t.panel->Find("Window");
    EXPECT_EQ(window->WorldRect().Intersect(world->buttomUI->WorldRect()).height, 0);
    EXPECT_EQ(window->WorldRect().Intersect(world->buttomUI->techAwake->WorldRect()).height, 0);
    // The overlap check is repeated with the pointer on each card in turn, since a grown card
    // takes more room than one at rest. The boxes are listed again after every move.
    for (TechSelection* card : t.techSelections) {
        SCOPED_TRACE(card->Name());
        Move(Centre(card));
        ASSERT_GT(card->localScale.x, 1.0f) << "the card under the pointer grows";
        std::map<std::string, engine::Rect> boxes;
        for (const engine::LayoutBox& b : engine::ScreenLayout::List(fx->engine)) boxes[b.path] = b.rect;
        const std::string at = "NewTech/Panel/Window/";
        std::vector<std::string> parts = {"AgeName", "AgeDiscription", "Other", "Close", "Discription", card->Name()};
        for (size_t i = 0; i < parts.size(); ++i) {
            // Checked before the lookup, because indexing a map with a missing path would insert
            // an empty box that overlaps nothing and hide the problem.
            ASSERT_TRUE(boxes.count(at + parts[i])) << parts[i];
            for (size_t j = i + 1; j < parts.size(); ++j) {
                engine::Rect both = boxes[at + parts[i]].Intersect(boxes[at + parts[j]]);
                // Two boxes may touch or share a strip up to 1 wide or high, which allows for
                // rounding. Six parts give 15 pairs for each card.
                EXPECT_TRUE(both.width <= 1 || both.height <= 1) << parts[i] << " and " << parts[j] << " overlap";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, NewTechLanguage, ::testing::Values(0, 1), testing_support::LanguageName());

TEST_F(NewTechTest, TheStateDumpShowsThePanelAndItsOffer) {
    NewTech& t = Prepare();
    nlohmann::json closed = world->DumpState()["newTech"];
    EXPECT_EQ(closed["phase"], "closed");
    t.ShowTech();
    fx->Frame();
    nlohmann::json opening = world->DumpState()["newTech"];
    EXPECT_EQ(opening["phase"], "opening");
    // The dump lists every technology available in the era, six here, while only three cards are
    // shown.
    EXPECT_EQ(opening["offer"], (nlohmann::json{1, 2, 3, 4, 5, 6}));
    ASSERT_EQ(opening["cards"].size(), 3u);
    EXPECT_EQ(opening["cards"][0]["number"], 1);
    for (int i = 0; i < 100 && !t.canClick; ++i) fx->Frame();
    EXPECT_EQ(world->DumpState()["newTech"]["phase"], "open");
    t.SelectTech(2);
    EXPECT_EQ(world->DumpState()["newTech"]["phase"], "closing");
}

TEST_F(NewTechTest, AClickOnTheCultureSlotOpensThePanelOnlyAtTheNeed) {
    // One culture short of the need, so the first click on the slot must leave the clock running.
    // At 15, exactly the need, the same click opens the panel.
    NewTech& t = Prepare(2, 0, /*culture*/ 14, /*need*/ 15);
    engine::Vec2 slot = Centre(world->buttomUI->culture);
    Click(slot);
    EXPECT_FALSE(t.IsShown()) << "below the need";
    EXPECT_EQ(TimeScale(), 1);
    world->culture = 15;
    Click(slot);
    EXPECT_TRUE(t.IsShown());
    EXPECT_EQ(TimeScale(), 0);
    // The backdrop takes every press while the panel is up: the slot below is out of reach.
    for (int i = 0; i < 100 && !t.canClick; ++i) fx->Frame();
    Click(slot);
    EXPECT_TRUE(t.canClick) << "nothing reopened or closed the panel";
    Click(Centre(t.closeButton));
    WaitClosed();
    EXPECT_EQ(TimeScale(), 1);
    EXPECT_TRUE(world->datas->unlockTechs.empty());
}

TEST_F(NewTechTest, ANewEraFlagPlaysTheAnimatorAtTheNextPrimaryPress) {
    NewTech& t = Prepare();
    // The flag is set by hand with the panel closed. Three frames must pass without the animator
    // starting, which shows that it waits for a press and not for time.
    t.newAge = true;
    fx->Frame(3);
    EXPECT_FALSE(t.animator.IsEnabled());
    engine::Vec2 corner(2, 2);
    fx->Inject(InputEventType::MouseDown, corner);
    fx->Frame();
    fx->Inject(InputEventType::MouseUp, corner);
    fx->Frame();
    EXPECT_FALSE(t.newAge);
    EXPECT_TRUE(t.animator.IsEnabled());
}

}  // namespace
