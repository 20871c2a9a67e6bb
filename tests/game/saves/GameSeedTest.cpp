// The seed of the game in play: each new game deals from a seed of its own
// (the run's seed, then the next of its sequence), a save keeps the seed and
// where the random source stood, and the player reads the seed on the
// settings panel, the end screens and the save slot.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/SeedSequence.h"
#include "game/endings/EndGame.h"
#include "game/endings/Vectory.h"
#include "game/saves/SaveCell.h"
#include "game/frontend/Esc.h"
#include "support/CaseName.h"
#include "game/saves/SaveSceneFixture.h"

namespace {

using game::SaveData;

class GameSeed : public savetest::SaveScene {
protected:
    // A new start of the game from seed, with the same preferences and save folder.
    void Restart(uint64_t seed) {
        world = nullptr;
        fx.reset();
        fx = std::make_unique<testing_support::HeadlessFixture>(480, 270, seed);
        game::SceneRegistry::RegisterAll(fx->engine, *services);
    }
    game::World& NewGame() {
        Menu().loading = game::MenuData::kNewGame;
        return Load();
    }
    game::World& LoadSlot(int slot) {
        Menu().loading = slot;
        return Load();
    }
    std::vector<uint64_t> NextDraws(engine::Random random, int count = 6) {
        std::vector<uint64_t> out;
        for (int i = 0; i < count; ++i) out.push_back(random.Next());
        return out;
    }
    static std::string Label(const engine::Node* n) { return n && n->text ? n->text->text : ""; }
};

TEST_F(GameSeed, EachNewGameDealsFromItsOwnSeedAndThatSeedAloneDealsItAgain) {
    Restart(7);
    NewGame();
    ASSERT_EQ(world->seed, 7u);
    EXPECT_EQ(fx->engine.DumpState()["state"]["seed"], 7u);
    const std::vector<int> firstPool = world->datas->pool;

    // The next new game of the same run: the next seed of the run's sequence.
    NewGame();
    const uint64_t second = engine::SeedSequence::After(7);
    ASSERT_EQ(world->seed, second);
    const std::vector<int> secondPool = world->datas->pool;
    const std::vector<uint64_t> secondDraws = NextDraws(*world->datas->random);
    EXPECT_NE(secondPool, firstPool) << "two games of one run deal different blocks";

    // A run started with the second game's seed deals that game first.
    Restart(second);
    NewGame();
    EXPECT_EQ(world->seed, second);
    EXPECT_EQ(world->datas->pool, secondPool);
    EXPECT_EQ(NextDraws(*world->datas->random), secondDraws);
}

TEST_F(GameSeed, ALoadedGameKeepsItsSeedAndDrawsOnAsTheSavedGameWould) {
    Restart(7);
    NewGame();
    // Some play: the random source has moved on from the seed.
    for (int i = 0; i < 5; ++i) world->datas->random->Next();
    const uint64_t state = world->datas->random->State();
    const std::vector<uint64_t> wouldDraw = NextDraws(*world->datas->random);
    ASSERT_TRUE(Saves().SaveTransaction(0));
    std::vector<SaveData> slots = SlotsIn(Primary());
    EXPECT_EQ(slots[0].seed, 7u);
    EXPECT_EQ(slots[0].randomState, state);

    // Another start, with a seed of its own, loads the slot.
    Restart(99);
    LoadSlot(0);
    ASSERT_EQ(fx->engine.ActiveSceneName(), "SampleScene");
    EXPECT_EQ(world->seed, 7u) << "the seed is the game's, not the run's";
    EXPECT_EQ(NextDraws(*world->datas->random), wouldDraw);

    // The slot shows the seed, on screen and in the dump.
    Saves().Open(false);
    EXPECT_EQ(Label(Saves().saveCells[0]->seed), "Seed 7");
    EXPECT_EQ(Label(Saves().saveCells[1]->seed), "") << "an empty slot has no seed";
    nlohmann::json dump = Saves().DumpState();
    EXPECT_EQ(dump["slots"][0]["seed"], 7u);
    EXPECT_EQ(dump["cells"][0]["seed"], "Seed 7");
    EXPECT_TRUE(dump["slots"][1]["seed"].is_null());
}

TEST_F(GameSeed, ASaveMadeBeforeSeedsWereKeptLoadsAndGoesOnFromTheRunsNextSeed) {
    SaveData old = ShippedSlot();
    old.seed.reset();
    old.randomState.reset();
    Write(Primary(), Document({old, SaveData{}, SaveData{}}));
    Restart(42);
    LoadSlot(0);
    ASSERT_EQ(fx->engine.ActiveSceneName(), "SampleScene");
    EXPECT_EQ(world->seed, 42u);
    engine::Random fromSeed(42);
    EXPECT_EQ(NextDraws(*world->datas->random), NextDraws(fromSeed));
    Saves().Open(false);
    EXPECT_EQ(Label(Saves().saveCells[0]->seed), "") << "the old slot itself names no seed";

    // Saved again, it keeps the seed it goes on from.
    ASSERT_TRUE(Saves().SaveTransaction(1));
    EXPECT_EQ(SlotsIn(Primary())[1].seed, 42u);
}

struct SeedLabelCase {
    const char* name;
    int english;
    const char* shown;
};
void PrintTo(const SeedLabelCase& c, std::ostream* os) { *os << c.name; }

class GameSeedLabels : public GameSeed, public ::testing::WithParamInterface<SeedLabelCase> {};

TEST_P(GameSeedLabels, TheSettingsPanelAndTheEndScreensShowTheSeedOfTheGameInPlay) {
    const SeedLabelCase& c = GetParam();
    Prefs().SetInt("english", c.english);
    Restart(4051234567u);
    NewGame();
    world->OpenEsc();
    fx->Frame();
    EXPECT_EQ(Label(world->esc->seed), c.shown);
    EXPECT_EQ(world->esc->DumpState()["seed"], c.shown);
    world->esc->CloseEsc();

    world->endGame->SetActive(true);
    fx->Frame();
    EXPECT_EQ(Label(world->endGame->seed), c.shown);
    world->vectory->Show();
    fx->Frame();
    EXPECT_EQ(Label(world->vectory->seed), c.shown);

    // In the menu no game is in play: the panel names no seed.
    fx->engine.LoadSceneNow("Menu");
    fx->Frame();
    auto* menuWorld = static_cast<game::World*>(fx->engine.Find("World"));
    ASSERT_NE(menuWorld, nullptr);
    menuWorld->OpenEsc();
    fx->Frame();
    EXPECT_EQ(Label(menuWorld->esc->seed), "");
}

INSTANTIATE_TEST_SUITE_P(Languages, GameSeedLabels,
                         ::testing::Values(SeedLabelCase{"English", 1, "Seed 4051234567"},
                                           SeedLabelCase{"Chinese", 0, "种子 4051234567"}),
                         testing_support::NameOfCase());

}  // namespace
