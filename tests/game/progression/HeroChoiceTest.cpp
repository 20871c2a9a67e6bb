// The hero choice: the offers drawn from the shipped hero table for every
// era, a taken hero never coming back, the panel's opening, its two forms,
// taking a card with the pointer, and when the panel opens by itself.
#include "game/progression/ChooseHero.h"

#include <set>

#include "game/calendar/TimeScore.h"
#include "game/progression/HeroSelection.h"
#include "support/CaseName.h"
#include "tests/game/progression/HeroSceneFixture.h"

namespace hero_test {
namespace {

class HeroChoiceTest : public HeroScene {
protected:
    game::ChooseHero& Choice() { return *world->chooseHero; }
    void Click(engine::Node* node) {
        engine::Vec2 at = node->WorldRect().Center();
        fx->Inject(engine::InputEventType::MouseMove, at);
        fx->Frame();
        fx->Inject(engine::InputEventType::MouseDown, at);
        fx->Frame();
        fx->Inject(engine::InputEventType::MouseUp, at);
        fx->Frame();
    }
    // Plays until the panel's opening has finished.
    void Opened() {
        for (int i = 0; i < 100 && !Choice().canPick; ++i) fx->Frame();
        ASSERT_TRUE(Choice().canPick);
    }
    bool InEra(int hero, int era) {
        const game::HeroJson& row = world->datas->heroJsons[hero];
        return row.startAge <= era && era <= row.endAge;
    }
};

TEST_F(HeroChoiceTest, ANewHeroModeGameOpensTheChoiceForTheFirstEra) {
    Menu().difficulty = 4;
    Load(1);
    game::ChooseHero& c = Choice();
    ASSERT_TRUE(c.IsShown());
    EXPECT_TRUE(c.big->ActiveSelf());
    EXPECT_FALSE(c.small->ActiveSelf());
    ASSERT_EQ(c.canPickHeros.size(), 2u);
    EXPECT_NE(c.canPickHeros[0], c.canPickHeros[1]);
    for (int n : c.canPickHeros) EXPECT_TRUE(InEra(n, 0)) << n;
    EXPECT_FALSE(c.canPick) << "not before the opening has played";
    EXPECT_EQ(c.heroSelections[0]->number, c.canPickHeros[0]);
    EXPECT_EQ(c.heroSelections[1]->number, c.canPickHeros[1]);
    EXPECT_EQ(c.heroSelections[1]->image->image->picture,
              "Pictures/Heroes/hero_" + std::string(c.canPickHeros[1] < 10 ? "0" : "") +
                  std::to_string(c.canPickHeros[1]));
    Opened();
    EXPECT_EQ(c.panel->localScale, engine::Vec2(1, 1));
}

TEST_F(HeroChoiceTest, ANormalGameHasNoHeroChoice) {
    Load(0);
    EXPECT_FALSE(Choice().IsShown());
    EXPECT_TRUE(Choice().canPickHeros.empty());
}

// One whole game for each of twelve seeds; the games take the first or the
// second card by turns.
class HeroChoiceGame : public HeroChoiceTest, public ::testing::WithParamInterface<int> {};

TEST_P(HeroChoiceGame, EveryEraOffersTwoUntakenHeroesOfThatEra) {
    // Through a whole game: the first offer, then after each pick the offer for
    // the era after the current one, up to the one drawn in the last era.
    const int round = GetParam();
    fx->engine.random().Seed(100 + round);
    LoadHero();
    game::ChooseHero& c = Choice();
    game::TimeScore& calendar = *world->buttomUI->timeScore;
    for (int era = 0; era <= 7; ++era) {
        SCOPED_TRACE("era " + std::to_string(era));
        ASSERT_EQ(c.canPickHeros.size(), 2u);
        EXPECT_NE(c.canPickHeros[0], c.canPickHeros[1]);
        for (int n : c.canPickHeros) {
            EXPECT_TRUE(InEra(n, era)) << n;
            EXPECT_EQ(std::count(c.showedHeros.begin(), c.showedHeros.end(), n), 0) << n << " was taken before";
        }
        if (era == 7) break;
        calendar.backAge = era;
        c.canPick = true;
        c.SelectThis(c.canPickHeros[round % 2]);
    }
    EXPECT_EQ(c.showedHeros.size(), 7u);
    EXPECT_EQ(std::set<int>(c.showedHeros.begin(), c.showedHeros.end()).size(), 7u);
}

INSTANTIATE_TEST_SUITE_P(Games, HeroChoiceGame, ::testing::Range(0, 12),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Seed" + std::to_string(100 + info.param);
                         });

TEST_F(HeroChoiceTest, ATakenHeroNeverComesBackButTheOtherMay) {
    LoadHero();
    game::ChooseHero& c = Choice();
    // Three heroes for every era: after one is taken the other two are the only offer.
    world->datas->heroJsons.resize(3);
    for (int n = 0; n < 3; ++n) {
        world->datas->heroJsons[n].number = n;
        world->datas->heroJsons[n].startAge = 0;
        world->datas->heroJsons[n].endAge = 7;
    }
    c.canPickHeros.clear();
    c.showedHeros.clear();
    c.PickTwoHero();
    int taken = c.canPickHeros[0];
    int other = c.canPickHeros[1];
    c.canPick = true;
    c.SelectThis(taken);
    ASSERT_EQ(c.canPickHeros.size(), 2u);
    EXPECT_EQ(std::count(c.canPickHeros.begin(), c.canPickHeros.end(), taken), 0);
    EXPECT_EQ(std::count(c.canPickHeros.begin(), c.canPickHeros.end(), other), 1);

    // With one hero left the table has no offer to make: none, and the panel stays shut.
    c.canPick = true;
    c.SelectThis(c.canPickHeros[0]);
    EXPECT_TRUE(c.canPickHeros.empty());
    c.OpenChoose();
    EXPECT_FALSE(c.IsShown());
}

TEST_F(HeroChoiceTest, TakingACardWithThePointer) {
    Menu().difficulty = 3;
    Load(1);
    game::ChooseHero& c = Choice();
    game::Sound& sound = *world->sound;
    game::HeroSelection& card = *c.heroSelections[1];
    int chosen = c.canPickHeros[1];
    std::vector<int> offered = c.canPickHeros;

    // A click during the opening is ignored.
    Click(&card);
    EXPECT_TRUE(c.IsShown());
    EXPECT_TRUE(world->buttomUI->heroNumbers.empty());
    EXPECT_EQ(c.canPickHeros, offered);

    Opened();
    size_t heard = sound.History().size();
    fx->Inject(engine::InputEventType::MouseMove, c.heroSelections[0]->WorldRect().Center());
    fx->Frame();
    fx->Inject(engine::InputEventType::MouseMove, card.WorldRect().Center());
    fx->Frame();
    EXPECT_FLOAT_EQ(card.localScale.x, game::HeroSelection::kHighlightScale);
    EXPECT_FLOAT_EQ(c.heroSelections[0]->localScale.x, 1);
    EXPECT_EQ(std::count(sound.History().begin() + heard, sound.History().end(), sound.selection), 2)
        << "one selection sound for each card entered";

    Click(&card);
    EXPECT_FALSE(c.IsShown());
    EXPECT_EQ(world->buttomUI->heroNumbers, std::vector<int>{chosen});
    EXPECT_EQ(c.showedHeros, std::vector<int>{chosen});
    EXPECT_TRUE(world->buttomUI->heroes[0]->ActiveSelf());
    EXPECT_EQ(world->buttomUI->heroes[0]->number, chosen);
    EXPECT_NE(std::find(sound.History().begin(), sound.History().end(), sound.newTech), sound.History().end());
    ASSERT_EQ(c.canPickHeros.size(), 2u);
    for (int n : c.canPickHeros) EXPECT_TRUE(InEra(n, 1)) << "the next offer is for the next era";
    EXPECT_EQ(c.heroSelections[0]->number, c.canPickHeros[0]) << "the cards already show the next offer";

    nlohmann::json dump = world->DumpState();
    EXPECT_EQ(dump["heroes"]["showedHeros"], nlohmann::json({chosen}));
    EXPECT_EQ(dump["heroes"]["heroNumbers"], nlohmann::json({chosen}));
    EXPECT_EQ(dump["heroes"]["canPickHeros"], nlohmann::json(c.canPickHeros));
    EXPECT_EQ(dump["heroes"]["form"], "hidden");
}

TEST_F(HeroChoiceTest, TheCollapsedFormKeepsTheOfferAndTimeRuns) {
    Menu().difficulty = 3;
    Load(1);
    game::ChooseHero& c = Choice();
    std::vector<int> offered = c.canPickHeros;
    Opened();
    Click(c.big->Find("Collapse"));
    EXPECT_TRUE(c.IsShown());
    EXPECT_FALSE(c.big->ActiveSelf());
    EXPECT_TRUE(c.small->ActiveSelf());
    EXPECT_EQ(fx->engine.time().timeScale, 1);
    // The board under the collapsed form takes moves: the first blocks still appear.
    Settle();
    EXPECT_EQ(Kinds(game::BlockKind::Culture), 1);

    Click(c.small->Find("Expand"));
    EXPECT_TRUE(c.big->ActiveSelf());
    EXPECT_FALSE(c.small->ActiveSelf());
    EXPECT_EQ(c.canPickHeros, offered);
}

class HeroChoiceEraPage : public HeroChoiceTest, public ::testing::WithParamInterface<int> {};

TEST_P(HeroChoiceEraPage, ClosingAnEraPageOpensTheChoiceInHeroModeOnly) {
    const int hard = GetParam();
    Menu().difficulty = hard ? 3 : 2;
    Load(hard);
    game::ChooseHero& c = Choice();
    c.panel->SetActive(false);
    if (!hard) c.PickTwoHero();
    std::vector<int> offered = c.canPickHeros;
    // The era page is up and may be closed.
    world->newAgeing = game::TimeScore::kClosableAfter + 1;
    fx->Inject(engine::InputEventType::MouseDown, CellCentre(2, 2));
    fx->Frame();
    fx->Inject(engine::InputEventType::MouseUp, CellCentre(2, 2));
    fx->Frame();
    EXPECT_EQ(world->newAgeing, 0);
    EXPECT_EQ(c.IsShown(), hard == 1);
    if (hard) {
        EXPECT_TRUE(c.big->ActiveSelf());
        EXPECT_EQ(c.canPickHeros, offered) << "an offer not taken is shown again";
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, HeroChoiceEraPage, ::testing::Values(1, 0),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param ? "HeroMode" : "NormalGame");
                         });

}  // namespace
}  // namespace hero_test
