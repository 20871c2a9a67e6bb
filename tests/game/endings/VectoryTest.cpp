#include "game/endings/Vectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/effects/Rocket.h"
#include "support/CaseName.h"
#include "tests/game/board/BoardSceneFixture.h"

namespace {

using engine::InputEventType;
using game::Vectory;

constexpr int kVictoryTech = 41;
// The cumulative fixed steps of the fifteen launches: 50, +100, +100, ...
constexpr int kLaunchSteps[] = {50, 150, 250, 350, 450, 520, 620, 720, 740, 840, 880, 960, 1060, 1110, 1210};
// The seventh launch arms the way back.
constexpr int kArmedStep = 620;
// Frames of 20 ms that make the closing message fully visible (half a second, with room for rounding).
constexpr int kFadeFrames = 26;

class VectoryTest : public board_test::BoardScene {
protected:
    game::Vectory& Screen() { return *world->vectory; }

    // Adds plain rocket objects to the scene's pool until it holds n, so the
    // launch can be followed whatever the pool's own size.
    void PoolRockets(size_t n) {
        while (world->rockets.size() < n) {
            engine::Node* pooled = world->board->Add<engine::Node>("TestRocket" + std::to_string(world->rockets.size()));
            game::Rocket* r = pooled->Add<game::Rocket>("Rocket");
            r->world = world;
            pooled->SetActive(false);
            world->rockets.push_back(pooled);
        }
    }
    // Chooses the last technology the way the technology panel does, and lets
    // the screen set itself up in the next frame.
    void Win() {
        world->datas->CheckTech(kVictoryTech);
        fx->Frame();
    }
    // Plays frames until the seventh rocket has gone.
    void Arm() {
        for (int i = 0; i < 2 * kArmedStep && !Screen().canHoldToExit; ++i) fx->Frame();
        ASSERT_TRUE(Screen().canHoldToExit);
    }
    // ... and until the message is fully visible.
    void ArmAndFadeIn() {
        Arm();
        fx->Frame(kFadeFrames);
        ASSERT_FLOAT_EQ(Screen().thanks->group->alpha, 1.0f);
    }
    // Turns every cell of the active region into kind, except the cells listed.
    void FillRegion(game::BlockKind kind, const std::vector<std::pair<int, int>>& keepFree) {
        world->freeBlocks.clear();
        for (int y = 0; y < world->hightLimit; ++y)
            for (int x = 0; x < world->wideLimit; ++x) {
                game::Block& c = Cell(x, y);
                bool free = std::find(keepFree.begin(), keepFree.end(), std::make_pair(x, y)) != keepFree.end();
                c.kind = free ? game::BlockKind::Empty : kind;
                c.level = 1;
                c.land = game::World::LandOf(x, y);
                c.CheckNull();
            }
    }
    bool MenuLoaded() const { return fx->engine.ActiveSceneName() == "Menu"; }
    int PrefCanHard() { return Prefs().GetInt("canHard", 0); }
};

// --- the report and the texts ---

struct ReportCase {
    const char* name;
    int english;
    int difficulty;
    int canHard;
    std::vector<std::string> labels;  // lines 0-10 without the values of lines 1-10
    const char* text1;
    const char* text2;
    const char* text3;
};
void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.name; }

std::vector<ReportCase> ReportCases() {
    const std::vector<std::string> english = {"Normal Mode:",       "Combine Count:  ",   "Food Product:  ",
                                              "Industry Product:  ", "Culture Product:  ", "Build Wonder:  ",
                                              "Kill Beast:  ",       "War OutBreak:  ",    "Nuclear Bomb:  ",
                                              "Use Skill:  ",        "Favourite Skill:  "};
    const std::vector<std::string> chinese = {"极难难度",     "合成次数：  ", "生产粮食：  ", "生产工业：  ",
                                              "生产文化：  ", "建成奇观：  ", "击退野兽：  ", "经历纷争：  ",
                                              "灾难发生：  ", "使用技能：  ", "青睐技能：  "};
    std::vector<std::string> easy = english;
    easy[0] = "Easy Mode:";
    std::vector<std::string> hard = chinese;
    hard[0] = "困难难度";
    std::vector<std::string> unknown = english;
    unknown[0] = "";  // another difficulty leaves the line as it was
    return {
        {"English, Normal, Hero Mode still locked", 1, 2, 0, english, "Victory!", "Unlock Hero Mode.",
         "Hold to return to menu."},
        {"English, Easy, Hero Mode already unlocked", 1, 1, 1, easy, "Victory!", "", "Hold to return to menu."},
        {"Chinese, Hell", 0, 4, 0, chinese, "文明的胜利", "已解锁英雄模式", "长按返回主菜单"},
        {"Chinese, Hard, Hero Mode already unlocked", 0, 3, 1, hard, "文明的胜利", "", "长按返回主菜单"},
        {"English, a difficulty the game does not know", 1, 7, 0, unknown, "Victory!", "Unlock Hero Mode.",
         "Hold to return to menu."},
    };
}

// The difficulty heads the report on the gold ribbon of its panel
// (Pictures/Panels/panel_hero: the ribbon spans x 200-800 and y 2-58 of the
// drawing's 1000 x 760, stretched over the report). It must sit on the ribbon
// and read against its gold.
TEST_F(VectoryTest, TheReportsHeadingSitsOnItsRibbonInADarkColour) {
    Load();
    world->datas->AddReported = 1;
    Win();
    engine::Node* heading = Screen().reports.at(0);
    ASSERT_TRUE(heading->ActiveInHierarchy());
    engine::Rect panel = Screen().report->WorldRect();
    engine::Rect ribbon(panel.x + panel.width * 200 / 1000, panel.yMax() - panel.height * 58 / 760,
                        panel.width * 600 / 1000, panel.height * 56 / 760);
    engine::Rect line = heading->WorldRect();
    EXPECT_GE(line.x, ribbon.x);
    EXPECT_LE(line.xMax(), ribbon.xMax());
    EXPECT_GE(line.y, ribbon.y) << "the heading hangs below its ribbon";
    EXPECT_LE(line.yMax(), ribbon.yMax());
    auto luminance = [](engine::Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
    float darkestGold = luminance(engine::Color::Hex(0xb0822a));
    EXPECT_LT(luminance(heading->text->color), darkestGold - 0.3f) << "gold on gold cannot be read";
}

class VectoryReportTest : public VectoryTest, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(VectoryReportTest, ReportAndTextsFromKnownStatisticsInBothLanguages) {
    const ReportCase& c = GetParam();
    Menu().difficulty = c.difficulty;
    Prefs().SetInt("firstOpen", 1);  // not the first start: the stored language holds
    Prefs().SetInt("english", c.english);
    Prefs().SetInt("canHard", c.canHard);
    LoadQuiet();
    game::Datas& d = *world->datas;
    d.combineCount = 12;
    d.foodProduction = 340;
    d.industryProduction = 95;
    d.cultureProduction = 410;
    d.wonderBuild = 2;
    d.monsterKill = 3;
    d.wars = 1;
    d.nuclearBomb = 0;
    d.skillCounts.assign(d.skilljsons.size(), 0);
    d.skillCounts[0] = 3;
    d.skillCounts[2] = 5;
    d.skillCounts[4] = 5;
    ASSERT_GT(d.skilljsons.size(), 4u);
    std::string favourite = c.english ? d.skilljsons[2].english : d.skilljsons[2].name;
    Win();

    ASSERT_TRUE(Screen().ActiveInHierarchy());
    ASSERT_TRUE(Screen().report->ActiveSelf());
    const std::vector<std::string> values = {"", "12", "340", "95", "410", "2", "3", "1", "0", "13", favourite};
    ASSERT_EQ(Screen().reports.size(), 11u);
    for (int line = 0; line < 11; ++line)
        EXPECT_EQ(Screen().reports[line]->text->text, c.labels[line] + values[line]) << "line " << line;
    EXPECT_EQ(Screen().text1->text->text, c.text1);
    EXPECT_EQ(Screen().text2->text->text, c.text2);
    EXPECT_EQ(Screen().text3->text->text, c.text3);
}

INSTANTIATE_TEST_SUITE_P(LanguagesAndDifficulties, VectoryReportTest, ::testing::ValuesIn(ReportCases()),
                         testing_support::NameOfCase());

TEST_F(VectoryTest, AGameWithoutStatisticsShowsNoReport) {
    LoadQuiet();
    // An older save: the game did not record statistics.
    world->datas->AddReported = 0;
    world->datas->combineCount = 99;
    Win();
    EXPECT_TRUE(Screen().ActiveInHierarchy());
    EXPECT_FALSE(Screen().report->ActiveSelf());
    for (engine::Node* line : Screen().reports) EXPECT_EQ(line->text->text, "");
    EXPECT_EQ(world->DumpState()["vectory"]["reportShown"], false);
}

TEST(VectoryRules, TheFavouriteSkillIsTheLowestAmongTheMostUsed) {
    struct Case {
        std::vector<int> counts;
        int favourite;
        int uses;
    };
    const Case cases[] = {
        {{}, 0, 0},
        {{0, 0, 0, 0}, 0, 0},
        {{3, 0, 5, 0, 5}, 2, 13},
        {{0, 0, 0, 1}, 3, 1},
        {{4, 4}, 0, 8},
        {{1, 2, 3, 9, 9, 9}, 3, 33},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.counts));
        EXPECT_EQ(Vectory::FavouriteSkill(c.counts), c.favourite);
        EXPECT_EQ(Vectory::SkillUses(c.counts), c.uses);
    }
}

// --- the rockets ---

TEST_F(VectoryTest, TheBattleScenePoolsARocketForEveryPad) {
    LoadQuiet();
    EXPECT_GE(world->rockets.size(), static_cast<size_t>(Vectory::kRocketCount))
        << "a victory launches fifteen rockets from World::rockets";
}

TEST_F(VectoryTest, FifteenRocketsLiftOffOnScheduleAndTheSeventhArmsTheWayBack) {
    LoadQuiet();
    PoolRockets(17);
    std::set<game::Block*> freeBefore(world->freeBlocks.begin(), world->freeBlocks.end());
    ASSERT_GE(freeBefore.size(), 15u);
    Win();

    Vectory& v = Screen();
    ASSERT_EQ(v.count, 15);
    ASSERT_EQ(v.rockets.size(), 15u);
    std::set<std::pair<float, float>> pads;
    for (size_t k = 0; k < v.rockets.size(); ++k) {
        game::Rocket* r = v.rockets[k];
        EXPECT_EQ(r->Parent(), world->rockets[k]) << "rocket " << k << " is pool object " << k;
        EXPECT_TRUE(r->vectory);
        EXPECT_TRUE(r->Parent()->ActiveSelf());
        EXPECT_FALSE(r->animator.IsEnabled()) << "rocket " << k << " waits on the ground";
        engine::Vec2 at = r->Parent()->anchoredPosition;
        pads.insert({at.x, at.y});
        bool onAFreeCell = false;
        for (game::Block* b : freeBefore) onAFreeCell |= game::World::CellPosition(b->x, b->y) == at;
        EXPECT_TRUE(onAFreeCell) << "rocket " << k;
    }
    EXPECT_EQ(pads.size(), 15u) << "one rocket per cell";
    EXPECT_EQ(world->freeBlocks.size(), freeBefore.size() - 15) << "the pads leave the free cells";
    EXPECT_FALSE(world->rockets[15]->ActiveSelf()) << "only fifteen are set up";

    // Step by step from the screen's first fixed step (the frame of Win above).
    std::vector<int> launchedAt;
    int armedAt = 0;
    for (int step = 1; step <= 1300; ++step) {
        if (step > 1) fx->Frame();
        while (static_cast<int>(launchedAt.size()) < v.rocketCount) {
            EXPECT_TRUE(v.rockets[launchedAt.size()]->animator.IsEnabled() || v.rockets[launchedAt.size()]->fly);
            launchedAt.push_back(step);
        }
        if (v.canHoldToExit && armedAt == 0) armedAt = step;
        if (v.rocketCount < 15) EXPECT_FALSE(v.rockets[v.rocketCount]->animator.IsEnabled());
    }
    EXPECT_EQ(launchedAt, std::vector<int>(std::begin(kLaunchSteps), std::end(kLaunchSteps)));
    EXPECT_EQ(armedAt, kArmedStep);
    EXPECT_EQ(v.rocketCount, 15);
    EXPECT_FALSE(world->rockets[15]->ActiveSelf());
}

TEST_F(VectoryTest, WithFewFreeCellsInnerCellsAreClearedButNeverWonders) {
    LoadQuiet();
    PoolRockets(15);
    WidenBoard();
    world->hightLimit = game::World::kSize;
    // A full board: a column of wonders through the middle, beasts elsewhere, three cells free.
    FillRegion(game::BlockKind::Beast, {{0, 0}, {9, 9}, {0, 9}});
    for (int y = 0; y < game::World::kSize; ++y) {
        Cell(4, y).kind = game::BlockKind::Wonder;
        Cell(4, y).CheckNull();
    }
    ASSERT_EQ(world->freeBlocks.size(), 3u);
    int beastsBefore = Kinds(game::BlockKind::Beast);
    Win();

    EXPECT_EQ(Screen().count, 15);
    EXPECT_EQ(Screen().rockets.size(), 15u);
    EXPECT_EQ(Kinds(game::BlockKind::Wonder), 10) << "wonders are never removed";
    EXPECT_EQ(Kinds(game::BlockKind::Beast), beastsBefore - 12) << "twelve cells cleared for the fifteen pads";
    for (int y = 0; y < game::World::kSize; ++y)
        for (int x = 0; x < game::World::kSize; ++x) {
            bool inner = x >= 1 && x <= 8 && y >= 1 && y <= 8;
            bool startedFree = (x == 0 && y == 0) || (x == 9 && y == 9) || (x == 0 && y == 9);
            if (!inner && !startedFree) EXPECT_NE(Cell(x, y).kind, game::BlockKind::Empty) << x << "," << y;
        }
    EXPECT_TRUE(world->freeBlocks.empty()) << "every free cell took a rocket";
}

TEST_F(VectoryTest, ABoardWithRoomForFewerRocketsLaunchesThemAndStillLetsThePlayerGo) {
    LoadQuiet();
    PoolRockets(15);
    // The 5 x 5 region all wonders but three cells: nothing may be cleared.
    FillRegion(game::BlockKind::Wonder, {{0, 0}, {2, 2}, {4, 4}});
    Win();
    Vectory& v = Screen();
    EXPECT_EQ(v.count, 3);
    EXPECT_EQ(v.rockets.size(), 3u);
    EXPECT_EQ(Kinds(game::BlockKind::Wonder), 22);
    fx->Frame(kLaunchSteps[2] - 2);
    EXPECT_EQ(v.rocketCount, 2);
    EXPECT_FALSE(v.canHoldToExit);
    fx->Frame();
    EXPECT_EQ(v.rocketCount, 3);
    EXPECT_TRUE(v.canHoldToExit) << "the last rocket arms the way back when there are fewer than seven";
}

// --- the hold, with the mouse and with a finger ---

struct Pointer {
    const char* name;
    InputEventType down, up;
};
void PrintTo(const Pointer& p, std::ostream* os) { *os << p.name; }

const Pointer kMouse{"Mouse", InputEventType::MouseDown, InputEventType::MouseUp};
const Pointer kTouch{"Touch", InputEventType::TouchDown, InputEventType::TouchUp};

// The victory screen held with one kind of pointer.
class VectoryHold : public VectoryTest {
protected:
    Pointer pointer = kMouse;
    void Press() { fx->Inject(pointer.down, {240, 135}, 0, 0); }
    void Release() { fx->Inject(pointer.up, {240, 135}, 0, 0); }
    // Presses, holds for `frames` frames after the press frame, releases; false once the menu has loaded.
    bool HoldFor(int frames) {
        Press();
        fx->Frame();
        for (int i = 0; i < frames; ++i) {
            fx->Frame();
            if (MenuLoaded()) return false;
        }
        Release();
        fx->Frame();
        return !MenuLoaded();
    }
    void SetUpVictory() {
        LoadQuiet();
        PoolRockets(15);
        Win();
    }
    // Holds from a fresh press until the menu loads; the frames held after the press frame.
    int HoldUntilMenu(int limit) {
        Press();
        fx->Frame();
        for (int i = 1; i <= limit; ++i) {
            fx->Frame();
            if (MenuLoaded() || Screen().Leaving()) {
                // A fader, if any, finishes its fade before the load.
                for (int k = 0; k < 60 && !MenuLoaded(); ++k) fx->Frame();
                return i;
            }
        }
        return -1;
    }
};

class VectoryHoldTest : public VectoryHold, public ::testing::WithParamInterface<Pointer> {
protected:
    void SetUp() override {
        pointer = GetParam();
        VectoryHold::SetUp();
    }
};

TEST_P(VectoryHoldTest, APressFromBeforeTheMessageDoesNothing) {
    SetUpVictory();
    // Down during the launches and kept down: it was already down when the
    // message became visible, so it never counts.
    Press();
    fx->Frame(kArmedStep / 2);
    EXPECT_FALSE(Screen().canHoldToExit);
    ArmAndFadeIn();
    fx->Frame(100);
    EXPECT_FALSE(MenuLoaded());
    EXPECT_FLOAT_EQ(Screen().endHoldTime, 0);
    Release();
    fx->Frame();
    Press();
    fx->Frame(6);
    EXPECT_NEAR(Screen().endHoldTime, 0.1f, 0.001f) << "a new press counts from the frame after it";
    Release();
    fx->Frame();
}

TEST_P(VectoryHoldTest, APressDuringTheFadeInAndShortHoldsDoNothing) {
    // A press while the message is still fading in is also too early.
    SetUpVictory();
    Arm();
    fx->Frame(5);
    ASSERT_LT(Screen().thanks->group->alpha, 1.0f);
    EXPECT_TRUE(HoldFor(100));
    EXPECT_FLOAT_EQ(Screen().thanks->group->alpha, 1.0f);

    // 0.9 s, lifted, then 0.5 s: each hold starts again from nothing.
    fx->Frame();
    EXPECT_TRUE(HoldFor(45));
    EXPECT_FLOAT_EQ(Screen().endHoldTime, 0) << "lifting resets the hold";
    EXPECT_TRUE(HoldFor(25));
    EXPECT_EQ(Menu().canHard, 0);
    EXPECT_EQ(PrefCanHard(), 0);
}

TEST_P(VectoryHoldTest, AOneSecondHoldUnlocksHeroModeAndReturnsToTheMenu) {
    SetUpVictory();
    ArmAndFadeIn();
    ASSERT_EQ(Menu().canHard, 0);
    // The game's clock standing still does not hold up the real-time hold.
    fx->engine.time().timeScale = 0;
    int held = HoldUntilMenu(80);
    // The press frame adds nothing; then fifty frames of 20 ms make the second.
    EXPECT_GE(held, 49);
    EXPECT_LE(held, 51);
    EXPECT_TRUE(MenuLoaded());
    EXPECT_EQ(Menu().canHard, 1);
    EXPECT_EQ(PrefCanHard(), 1);
}

INSTANTIATE_TEST_SUITE_P(MouseAndTouch, VectoryHoldTest, ::testing::Values(kMouse, kTouch),
                         testing_support::NameOfCase());

// A hold cut short by losing the focus or by a pause.
struct Interruption {
    const char* name;
    Pointer pointer;
    InputEventType event;
};
void PrintTo(const Interruption& i, std::ostream* os) { *os << i.name; }

class VectoryInterruptionTest : public VectoryHold, public ::testing::WithParamInterface<Interruption> {
protected:
    void SetUp() override {
        pointer = GetParam().pointer;
        VectoryHold::SetUp();
    }
};

TEST_P(VectoryInterruptionTest, LosingFocusOrPausingStartsTheHoldOver) {
    const InputEventType interruption = GetParam().event;
    SetUpVictory();
    ArmAndFadeIn();
    Press();
    fx->Frame(41);  // 0.8 s held
    EXPECT_NEAR(Screen().endHoldTime, 0.8f, 0.001f);
    fx->Inject(interruption, {0, 0});
    fx->Frame();
    EXPECT_FLOAT_EQ(Screen().endHoldTime, 0);
    fx->Frame(30);  // still down, but the press belongs to the old hold
    EXPECT_FALSE(MenuLoaded());
    EXPECT_FLOAT_EQ(Screen().endHoldTime, 0);
    Release();
    fx->Frame();
    EXPECT_GT(HoldUntilMenu(80), 0) << "a fresh hold still works";
}

INSTANTIATE_TEST_SUITE_P(Interruptions, VectoryInterruptionTest,
                         ::testing::Values(Interruption{"mouse, focus lost", kMouse, InputEventType::FocusLost},
                                           Interruption{"mouse, paused", kMouse, InputEventType::Paused},
                                           Interruption{"touch, focus lost", kTouch, InputEventType::FocusLost},
                                           Interruption{"touch, paused", kTouch, InputEventType::Paused}),
                         testing_support::NameOfCase());

}  // namespace
