// The calendar: year steps and labels, the era falling due, the era page and
// its closing, and what each era change does to the board and the pool.
#include <algorithm>
#include <cmath>

#include "tests/game/board/MoveFixture.h"
#include "engine/audio/AudioSource.h"
#include "game/calendar/AgePage.h"
#include "engine/ui/ScreenLayout.h"

namespace board_test {
namespace {

using enum game::BlockKind;
using game::TimeScore;

// Each pair of cases sits on the two sides of a limit, so a limit moved by one turn fails here.
// The argument is the number of turns already played: with 46 behind it the next turn still adds
// 100 years, with 47 it adds 60. From 440 on the step stays at 1, which the case of 10000 turns
// checks far past the last limit.
TEST(YearSteps, ShrinkAsHistoryGoesOn) {
    struct Case {
        int played, years;
    };
    const Case cases[] = {{0, 100},  {46, 100}, {47, 60},  {79, 60}, {80, 30}, {199, 30}, {200, 20}, {229, 20},
                          {230, 10}, {289, 10}, {290, 5},  {319, 5}, {320, 3}, {419, 3},  {420, 2},  {439, 2},
                          {440, 1},  {10000, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.played);
        EXPECT_EQ(TimeScore::YearStep(c.played), c.years);
    }
}

// The year is the sum of the steps of the turns played. The first 47 turns add 100 each, giving
// 4700; the 33 turns up to turn 80 add 60 each, giving 4700 + 1980 = 6680; the next 20 add 30
// each, giving 7280. A changed step or limit therefore moves every later value, and this table has
// to change together with the one for the steps.
TEST(YearSteps, AddUpToTheCalendarValue) {
    struct Case {
        int turns, year;
    };
    const Case cases[] = {{0, 0},       {1, 100},     {47, 4700},   {80, 6680},
                          {100, 7280},  {200, 10280}, {440, 11970}, {470, 12000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turns);
        EXPECT_EQ(TimeScore::YearAfter(c.turns), c.year);
    }
}

TEST(YearLabel, ReadsBcBeforeTheYearZeroAndAdFromIt) {
    struct Case {
        int year;
        const char* english;
        const char* chinese;
    };
    const Case cases[] = {
        {0, "10000BC", "公元前10000年"}, {100, "9900BC", "公元前9900年"}, {7280, "2720BC", "公元前2720年"},
        {9999, "1BC", "公元前1年"},      {10000, "0AD", "公元0年"},       {10280, "280AD", "公元280年"},
        {12000, "2000AD", "公元2000年"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        EXPECT_EQ(TimeScore::YearLabel(c.year, game::Language::English), c.english);
        EXPECT_EQ(TimeScore::YearLabel(c.year, game::Language::Chinese), c.chinese);
    }
}

class CalendarScene : public MoveScene {
protected:
    // A board for moving one industry block back and forth, with an empty
    // pool (turns draw nothing) until Draw() gives it beasts.
    void Ready(int hard = 0) {
        LoadStill(hard);
        // Long enough a history never starves.
        world->food = 1000;
        Put({{0, 0, Industry, 1}});
    }
    // Turns draw beasts, which never match: the era page needs a queued block.
    void Draw() {
        world->datas->gailv[game::ToNumber(Beast)] = 1;
        world->datas->NewPoor();
    }
    // One turn: the industry block steps into an empty neighbour.
    void Turn() {
        Settle();
        for (int y = 0; y < game::World::kSize; ++y)
            for (int x = 0; x < game::World::kSize; ++x) {
                if (Cell(x, y).kind != Industry) continue;
                const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
                for (const auto& d : steps) {
                    int tx = x + d[0], ty = y + d[1];
                    if (!world->InActiveRegion(tx, ty) || Cell(tx, ty).kind != Empty) continue;
                    int before = Calendar().turn;
                    Drag(x, y, tx, ty);
                    ASSERT_EQ(Calendar().turn, before + 1);
                    return;
                }
                FAIL() << "the industry block is walled in";
            }
        FAIL() << "no industry block";
    }
    // Plays until the era page can be closed (or gives up).
    void WaitUntilClosable(int limit = 600) {
        for (int i = 0; i < limit && world->newAgeing <= TimeScore::kClosableAfter; ++i) fx->Frame();
        ASSERT_GT(world->newAgeing, TimeScore::kClosableAfter);
    }
    // The era after the current one comes due on the next turn; its page is closed.
    void EnterNextEra() {
        Draw();
        TimeScore& c = Calendar();
        c.lastTurn = c.ageturns[c.backAge];
        Turn();
        WaitUntilClosable();
        Click();
    }
    game::AgePage& Page() { return *Calendar().agePage; }
    // The next turn ends the first era; plays until its page is up.
    void BringTheFirstPage() {
        Ready();
        Draw();
        Calendar().lastTurn = Calendar().ageturns[0];
        Turn();
        for (int i = 0; i < 400 && !Page().Shown(); ++i) fx->Frame();
        ASSERT_TRUE(Page().Shown());
    }
};

TEST_F(CalendarScene, TheFirstTurnReadsInTheLanguageOfThePlayer) {
    struct Case {
        int english;
        const char* label;
    };
    for (const Case& c : {Case{1, "9900BC"}, Case{0, "公元前9900年"}}) {
        SCOPED_TRACE(c.label);
        Prefs().SetInt("english", c.english);
        Prefs().SetInt("firstOpen", 1);
        Ready();
        ASSERT_EQ(world->menuData->english, c.english);
        Turn();
        EXPECT_EQ(Calendar().turn, 1);
        EXPECT_EQ(Calendar().year, 100);
        EXPECT_EQ(Calendar().yearText->text->text, c.label);
    }
}

// With a length of 20, turn 20 fills the bar to 20/20 without ending the era. Turn 21 ends it and
// leaves lastTurn at 21 - 20 = 1, so the new era starts with one turn already counted and its bar
// at 1/ageturns[1]. The total in turn is not reset. Draw() waits until the first 20 turns are
// over, which keeps the board free of beasts until then.
TEST_F(CalendarScene, TheEraFallsDueOnTheTurnAfterItsLengthAndCarriesTheOvershoot) {
    Ready();
    TimeScore& c = Calendar();
    c.ageturns[0] = 20;
    for (int t = 1; t <= 20; ++t) Turn();
    EXPECT_EQ(world->newAgeing, 0);
    EXPECT_FLOAT_EQ(c.timeScore->image->fillAmount, 1.0f);
    Draw();
    Turn();
    // Due, and with nothing moving announced in the same frame's fixed step.
    EXPECT_GE(world->newAgeing, 1);
    EXPECT_EQ(c.backAge, 1);
    EXPECT_EQ(c.lastTurn, 1);
    WaitUntilClosable();
    Click();
    EXPECT_EQ(world->newAgeing, 0);
    EXPECT_EQ(c.lastTurn, 1);
    EXPECT_FLOAT_EQ(c.timeScore->image->fillAmount, 1.0f / c.ageturns[1]);
    EXPECT_EQ(c.turn, 21);
}

TEST_F(CalendarScene, ThePageComesOnlyOnceTheBoardHasSettledAndClosesOnlyAfter120Steps) {
    Ready();
    Put({{1, 1, Culture, 1}});
    Draw();
    TimeScore& c = Calendar();
    c.lastTurn = c.ageturns[0];
    // A swap: the culture block slides back into (1, 0) while the era is due.
    Put({{1, 0, Culture, 1}});
    Drag(0, 0, 1, 0);
    ASSERT_EQ(world->newAgeing, 1);
    ASSERT_FALSE(world->movingBlocks.empty());
    // Looks after each frame, since the page must not show in a single frame while blocks move or
    // combine. The loop may also run out without a page, which the assert after it catches.
    for (int i = 0; i < 400 && !Page().Shown(); ++i) {
        fx->Frame();
        if (!world->movingBlocks.empty() || !world->combiningBlocks.empty()) {
            EXPECT_FALSE(Page().Shown()) << "the page over a moving board";
        }
    }
    ASSERT_TRUE(Page().Shown());
    EXPECT_EQ(c.backAge, 1);
    const game::Age& era = world->datas->ages[1];
    EXPECT_EQ(c.ageName->text->text, world->menuData->english ? era.englishName : era.name);
    // Too early: a press leaves the page up, and no block appears meanwhile.
    size_t waiting = world->appearBlocks.size();
    fx->Frame(60);
    Click();
    EXPECT_TRUE(Page().Shown());
    EXPECT_NE(world->newAgeing, 0);
    EXPECT_EQ(world->appearBlocks.size(), waiting);
    // The fade totals 118 * 0.0025 = 0.295. The tolerance of 0.0001 is far smaller than one step
    // of 0.0025, so a fade one step longer or shorter fails.
    WaitUntilClosable();
    // The old era's music has faded: 118 steps of 0.0025 below its level.
    EXPECT_NEAR(c.audioSource->Volume(), TimeScore::kMusicVolume - 118 * 0.0025f, 1e-4f);
    // The same click that did nothing earlier now ends the wait: the count returns to 0 and the
    // new era's music, volume and picture are in place at once. The page itself is given 30 frames
    // to go away, and only then does Settle() let the held blocks arrive.
    Click();
    EXPECT_EQ(world->newAgeing, 0);
    EXPECT_EQ(c.audioSource->Clip()->Name(), "musicEra1");
    EXPECT_FLOAT_EQ(c.audioSource->Volume(), TimeScore::kMusicVolume);
    EXPECT_EQ(c.picture->image->picture, "Pictures/Eras/era_1");
    fx->Frame(30);
    EXPECT_FALSE(Page().Shown()) << "the page closes";
    Settle();
    EXPECT_TRUE(world->appearBlocks.empty()) << "blocks appear again";
}

TEST_F(CalendarScene, ThePageShowsTheErasPictureNameAndText) {
    struct Case {
        int english, hard;
    };
    for (const Case& k : {Case{1, 0}, Case{0, 0}, Case{1, 1}, Case{0, 1}}) {
        SCOPED_TRACE(std::to_string(k.english) + "/" + std::to_string(k.hard));
        Prefs().SetInt("english", k.english);
        Prefs().SetInt("firstOpen", 1);
        Ready(k.hard);
        Calendar().backAge = 1;
        Calendar().ShowAgePresentation(2);
        const game::Age& row = world->datas->ages[2];
        EXPECT_TRUE(Page().Shown());
        EXPECT_EQ(Calendar().ageImage->image->picture, "Pictures/Eras/era_2");
        EXPECT_EQ(Calendar().ageName->text->text, k.english ? row.englishName : row.name);
        std::string text = k.english ? (k.hard ? row.englishDis2 : row.englishDis1)
                                     : (k.hard ? row.discription2 : row.discription1);
        EXPECT_EQ(Calendar().ageDiscription->text->text, text);
        // The hint names the key that closes the page as well as the click.
        engine::Node* hint = Page().hint;
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(hint->text->text, k.english ? "Click or press Space to continue" : "点击或按空格键继续");
    }
}

// The hint that says how to go on is on the page from its first frame, faint
// while a click is still ignored, and in full once the page can be closed.
TEST_F(CalendarScene, ThePagesHintShowsFromTheStartAndLightsUpOnceItCanBeClosed) {
    for (int english : {1, 0}) {
        SCOPED_TRACE(english);
        Prefs().SetInt("english", english);
        Prefs().SetInt("firstOpen", 1);
        BringTheFirstPage();
        nlohmann::json d = Calendar().DumpState();
        EXPECT_EQ(d["ageHint"], english ? "Click or press Space to continue" : "点击或按空格键继续");
        EXPECT_FALSE(d["ageHintReady"]);
        EXPECT_TRUE(Page().hint->ActiveInHierarchy()) << "faint, but there to read";
        WaitUntilClosable();
        fx->Frame();
        EXPECT_TRUE(Calendar().DumpState()["ageHintReady"]);
        Click();
    }
}

// A pointer resting on a cell keeps its description up; the era page, when it
// comes, draws over that description and over everything else of the board.
TEST_F(CalendarScene, TheEraPageCoversTheDescriptionOfTheCellUnderThePointer) {
    // The pointer rests where the move let go of the block.
    BringTheFirstPage();
    fx->Frame(40);
    std::vector<engine::LayoutBox> boxes = engine::ScreenLayout::List(fx->engine);
    auto first = [&](const std::string& prefix) {
        for (size_t i = 0; i < boxes.size(); ++i)
            if (boxes[i].path.rfind(prefix, 0) == 0) return static_cast<int>(i);
        return -1;
    };
    auto last = [&](const std::string& prefix) {
        int found = -1;
        for (size_t i = 0; i < boxes.size(); ++i)
            if (boxes[i].path.rfind(prefix, 0) == 0) found = static_cast<int>(i);
        return found;
    };
    const int page = first("Overlay/AgePage");
    ASSERT_GE(page, 0);
    const int description = last("Overlay/Follow/Mouse/Information");
    ASSERT_GE(description, 0) << "the description is up under the resting pointer";
    EXPECT_LT(description, page) << "drawn before the page, so under it";
    EXPECT_LT(last("Canvas/"), page);
}

TEST_F(CalendarScene, TheErasHintNamesTheControllersButtonWhileTheControllerIsInUse) {
    for (int english : {1, 0}) {
        SCOPED_TRACE(english ? "English" : "Chinese");
        Prefs().SetInt("english", english);
        Prefs().SetInt("firstOpen", 1);
        Ready(0);
        Calendar().backAge = 1;
        Calendar().ShowAgePresentation(2);
        engine::Node* hint = Page().hint;
        ASSERT_NE(hint, nullptr);
        // A button that does nothing on the page is enough to say the controller is in use.
        fx->Button(engine::ControllerButton::Back);
        EXPECT_EQ(hint->text->text, english ? "Press A to continue" : "按 A 键继续");
        EXPECT_TRUE(Page().Shown());
        fx->Key(engine::KeyCode::Tab);
        EXPECT_EQ(hint->text->text, english ? "Click or press Space to continue" : "点击或按空格键继续");
        // Shown again while the controller is in use, the page names its button at once.
        fx->Button(engine::ControllerButton::Back);
        Calendar().ShowAgePresentation(3);
        EXPECT_EQ(hint->text->text, english ? "Press A to continue" : "按 A 键继续");
    }
}

// The food cost rises by 1 in both modes, while the weight of food rises only in the normal game.
// Both readings of food follow a Transfer(), so they compare like with like. With an old cost of 1
// the food ends where it began; had the turn already eaten the new cost of 2, it would end one
// lower.
TEST_F(CalendarScene, TheFirstErasChangeTheFoodCostAndTheWeights) {
    struct Case {
        int hard;
        int foodCostUp;
        int foodWeightUp;
    };
    for (const Case& k : {Case{0, 1, 1}, Case{1, 1, 0}}) {
        SCOPED_TRACE(k.hard ? "Hero Mode" : "normal game");
        Ready(k.hard);
        int cost = world->foodCost;
        int foodWeight = world->datas->gailv[game::ToNumber(Food)];
        Transfer();
        int food = world->food;
        EnterNextEra();
        EXPECT_EQ(Calendar().backAge, 1);
        EXPECT_EQ(world->foodCost, cost + k.foodCostUp);
        EXPECT_EQ(world->datas->gailv[game::ToNumber(Food)], foodWeight + k.foodWeightUp);
        Transfer();
        // The turn ate the old cost; the era gave one food back.
        EXPECT_EQ(world->food, food - cost + 1);
    }
}

TEST_F(CalendarScene, TheBoardGrowsTo10By5AndThen10By10) {
    Ready();
    Calendar().backAge = 1;
    // Read before the turn, because closing the page adds to the same queue. The checks on the
    // queue then come before Settle(), which empties it.
    size_t before = world->appearBlocks.size();
    EnterNextEra();
    ASSERT_EQ(Calendar().backAge, 2);
    EXPECT_EQ(world->wideLimit, 10);
    EXPECT_EQ(world->hightLimit, 5);
    EXPECT_TRUE(world->lands[1]->ActiveSelf());
    EXPECT_FALSE(world->lands[2]->ActiveSelf());
    EXPECT_EQ(world->board->anchoredPosition, Vec2(18, 212.5f));
    // The turn's block and ten for the new cells.
    EXPECT_EQ(world->appearBlocks.size(), before + 1 + 10);
    // The new columns are open as soon as the page closes, before the queued blocks land. Row 5
    // stays shut until the next era raises the height to 10.
    for (int x = 5; x < 10; ++x) EXPECT_TRUE(Free(x, 4)) << x;
    EXPECT_FALSE(Free(0, 5));
    Settle();
    EXPECT_TRUE(world->appearBlocks.empty());
    for (int y = 0; y < game::World::kSize; ++y)
        for (int x = 0; x < game::World::kSize; ++x)
            if (Cell(x, y).kind != Empty) {
                EXPECT_TRUE(world->InActiveRegion(x, y)) << x << "," << y;
            }

    EnterNextEra();
    ASSERT_EQ(Calendar().backAge, 3);
    EXPECT_EQ(world->hightLimit, 10);
    EXPECT_TRUE(world->lands[2]->ActiveSelf());
    EXPECT_TRUE(world->lands[3]->ActiveSelf());
    EXPECT_EQ(world->board->anchoredPosition, Vec2(18, 40));
    // Settle() emptied the queue after the first growth, so only this turn's block and 20 more are
    // in it. The step from 10 by 5 to 10 by 10 opens 50 cells, twice the 25 of the step before,
    // and brings twice the blocks.
    EXPECT_EQ(world->appearBlocks.size(), 1u + 20);
    Settle();
    EXPECT_TRUE(world->appearBlocks.empty());
    for (const game::Block* b : world->freeBlocks) EXPECT_TRUE(world->InActiveRegion(b->x, b->y));
}

TEST_F(CalendarScene, TheAtomicEraDrawsABombNext) {
    Ready();
    Calendar().backAge = 4;
    EnterNextEra();
    ASSERT_EQ(Calendar().backAge, 5);
    const game::Datas& d = *world->datas;
    // poolNumber is the index of the next draw, so the era puts the bomb exactly there. The turn
    // that made the era due has drawn already; its block lands in the Settle() below, before bombs
    // is read, and the following Turn() draws the bomb.
    EXPECT_EQ(d.pool[d.poolNumber], game::ToNumber(Bomb));
    Settle();
    int bombs = d.nuclearBomb;
    Turn();
    ASSERT_FALSE(world->appearBlocks.empty());
    EXPECT_EQ(world->appearBlocks.back().kind, Bomb);
    Settle();
    EXPECT_EQ(d.nuclearBomb, bombs + 1) << "the bomb goes off as it is placed";
}

TEST_F(CalendarScene, TheLastEraEndsEveryWarAndNoWarOrBombIsDrawnAgain) {
    Ready();
    // Put() adds to the board: the industry block from Ready() stays, and the turn in
    // EnterNextEra() depends on it.
    Put({{0, 4, War, 1}, {2, 4, War, 1}, {4, 2, War, 1}});
    for (game::Block* w : world->wars) w->number = 50;
    world->buttomUI->skillNumbers = {0, 6, 3};
    Calendar().backAge = 5;
    int ended = world->datas->wars;
    EnterNextEra();
    ASSERT_EQ(Calendar().backAge, 6);
    EXPECT_TRUE(world->wars.empty());
    EXPECT_EQ(world->datas->wars, ended + 3);
    EXPECT_EQ(world->datas->gailv[game::ToNumber(War)], 0);
    EXPECT_EQ(world->datas->gailv[game::ToNumber(Bomb)], 0);
    const game::Datas& d = *world->datas;
    EXPECT_EQ(d.pool[d.poolNumber], game::ToNumber(Culture));
    // Counts over the whole pool and not just the next draw, since a weight of 0 only keeps a kind
    // out of pools filled later.
    EXPECT_EQ(std::count(d.pool.begin(), d.pool.end(), game::ToNumber(War)), 0);
    EXPECT_EQ(std::count(d.pool.begin(), d.pool.end(), game::ToNumber(Bomb)), 0);
    // Skill 6 is taken out of {0, 6, 3} and the others keep their order.
    EXPECT_EQ(world->buttomUI->skillNumbers, (std::vector<int>{0, 3}));
    Settle();
    EXPECT_EQ(Kinds(War), 0);
    EXPECT_EQ(Cell(0, 4).kind, Empty);
}

// The turn that makes the last era due has already queued its block from the
// old weights. A war or bomb among them must not arise after the era page that
// says none will; and the wars the era ends vanish in their own picture.
TEST_F(CalendarScene, AWarOrBombQueuedBeforeTheLastEraNeverArises) {
    for (game::BlockKind queued : {War, Bomb}) {
        SCOPED_TRACE(game::ToNumber(queued));
        Ready();
        Put({{0, 4, War, 1}});
        world->wars.front()->number = 50;
        Calendar().backAge = 5;
        game::Datas& d = *world->datas;
        // Culture beside it, as every era has; the turn draws the war or bomb.
        d.gailv.assign(d.gailv.size(), 0);
        d.gailv[game::ToNumber(Culture)] = 4;
        d.gailv[game::ToNumber(queued)] = 1;
        d.NewPoor();
        // The weights only make the queued kind possible; writing it at the next draw makes it
        // certain. This is why the test does not use EnterNextEra(): its Draw() would refill the
        // pool and wipe out this entry.
        d.pool[d.poolNumber] = game::ToNumber(queued);
        int bombs = d.nuclearBomb;
        TimeScore& c = Calendar();
        c.lastTurn = c.ageturns[c.backAge];
        Turn();
        ASSERT_EQ(world->appearBlocks.size(), 1u);
        ASSERT_EQ(world->appearBlocks.front().kind, queued);
        WaitUntilClosable();
        // Copied just before the click and compared right after it, before any frame in which the
        // cell could be cleared.
        std::string warPicture = Cell(0, 4).image->image->picture;
        Click();
        ASSERT_EQ(c.backAge, 6);
        EXPECT_EQ(Cell(0, 4).image->image->picture, warPicture) << "the ended war keeps its picture as it vanishes";
        for (const game::World::WaitingBlock& w : world->appearBlocks) {
            EXPECT_NE(w.kind, War);
            EXPECT_NE(w.kind, Bomb);
        }
        Settle();
        EXPECT_EQ(Kinds(War), 0);
        EXPECT_EQ(Kinds(Bomb), 0);
        // An unchanged count shows that a queued bomb was dropped and did not go off out of sight.
        EXPECT_EQ(d.nuclearBomb, bombs);
        EXPECT_TRUE(world->wars.empty());
    }
}

TEST_F(CalendarScene, NoEraFollowsTheLast) {
    Ready();
    Draw();
    TimeScore& c = Calendar();
    // The last era has index EraCount() - 1, so there is no row after it to move on to, however
    // large lastTurn gets.
    c.backAge = c.EraCount() - 1;
    c.lastTurn = 1000;
    Turn();
    EXPECT_EQ(world->newAgeing, 0);
    // Even a due change found at the last era is dropped.
    world->newAgeing = 1;
    fx->Frame(25);
    EXPECT_EQ(world->newAgeing, 0);
    EXPECT_FALSE(Page().Shown());
    EXPECT_EQ(c.backAge, c.EraCount() - 1);
}

TEST_F(CalendarScene, AnEraPageClosesOnATap) {
    Ready();
    Draw();
    Calendar().lastTurn = Calendar().ageturns[0];
    Turn();
    WaitUntilClosable();
    const int finger = 1;
    Down({5, 5}, finger);
    // Checked while the finger is still down: the press closes the page, not the release. Up()
    // then ends the touch.
    EXPECT_EQ(world->newAgeing, 0);
    EXPECT_EQ(Calendar().backAge, 1);
    Up({5, 5}, finger);
}

TEST_F(CalendarScene, AnEraPageClosesOnSpaceOrEnterButNotOnOtherKeys) {
    for (engine::KeyCode key : {engine::KeyCode::Space, engine::KeyCode::Return, engine::KeyCode::KeypadEnter}) {
        SCOPED_TRACE(engine::KeyName(key));
        Ready();
        Draw();
        Calendar().lastTurn = Calendar().ageturns[0];
        Turn();
        WaitUntilClosable();
        // Tried on a page that can already be closed, so a page that stays up proves the key is
        // ignored and not merely too early.
        for (engine::KeyCode other : {engine::KeyCode::Right, engine::KeyCode::H, engine::KeyCode::C}) {
            fx->Key(other);
            EXPECT_TRUE(Page().Shown()) << engine::KeyName(other);
        }
        fx->Key(key);
        EXPECT_EQ(world->newAgeing, 0);
        EXPECT_EQ(Calendar().backAge, 1);
        // The closing key does nothing to the clock, which still runs at its normal scale.
        EXPECT_EQ(fx->engine.time().timeScale, 1);
    }
}

}  // namespace
}  // namespace board_test
