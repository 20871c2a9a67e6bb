// The save controller's data side in a running battle scene with real files:
// reading at wake-up, the backup fallback and the write guard, the save
// transaction and what it restores when writing fails, loading a slot into a
// new battle scene, and the era checks that send a bad slot back to the menu.
#include "game/saves/SaveGame.h"

#include <gtest/gtest.h>

#include "testkit/engine/files/ModelFileSystem.h"
#include "game/bar/ButtomUI.h"
#include "game/bar/Resource.h"
#include "game/board/World.h"
#include "game/calendar/TimeScore.h"
#include "game/core/TechRules.h"
#include "game/data/BlockKind.h"
#include "game/progression/ChooseHero.h"
#include "game/progression/NewTech.h"
#include "game/scenes/BattleScene.h"
#include "game/saves/SaveFileStore.h"
#include "game/settings/MenuData.h"
#include "game/saves/SaveSceneFixture.h"

namespace {

using engine::LogLevel;
using game::SaveData;
using savetest::SaveScene;

// The scene's player reads English.
const char* const kGuardMessage =
    "The saves could not be read, so nothing was written over them. Restore the backup or choose to save your progress anew.";

class SaveGameTest : public SaveScene {};

// Returns a normalised copy, the form in which a slot is held after it was read, so expected
// values can be compared with the slots in memory.
SaveData Normalized(SaveData d) {
    game::SaveGame::NormalizeSaveData(d);
    return d;
}

TEST_F(SaveGameTest, FirstStartWithoutAFolderReadsThreeEmptySlotsQuietlyAndSaves) {
    // The missing folder is what this test is about: reading must take it as a first start, with
    // no warning and no write guard.
    ASSERT_FALSE(std::filesystem::exists(saveDir));
    Load();
    ASSERT_EQ(Saves().saveDatas.size(), 3u);
    for (const SaveData& d : Saves().saveDatas) EXPECT_FALSE(d.exist);
    EXPECT_FALSE(Saves().saveWriteBlockedByReadFailure);
    EXPECT_TRUE(lines.empty());

    // A successful write also stores the guide flag (set here behind the preferences' back).
    world->menuData->finishGuide = 1;
    ASSERT_TRUE(Saves().SaveTransaction(1));
    EXPECT_EQ(Prefs().GetInt("finishGuide", 0), 1);
    EXPECT_EQ(Lines(LogLevel::Info), std::vector<std::string>{"[SaveGame] Saved slot: 1"});
    // There was no earlier primary, so no backup appears.
    EXPECT_EQ(Files(), std::vector<std::string>{"save.json"});
    std::vector<SaveData> slots = SlotsIn(Primary());
    EXPECT_FALSE(slots[0].exist);
    EXPECT_TRUE(slots[1].exist);
    EXPECT_FALSE(slots[2].exist);
    EXPECT_EQ(slots[1].hard, 0);
    EXPECT_EQ(slots[1].number, 0);
    // The year is saved as the text on the calendar display, not as a number.
    EXPECT_EQ(slots[1].year, world->buttomUI->timeScore->yearText->text->text);
}

// Follows a damaged primary through a whole cycle. Loading falls back to the backup with a warning
// and leaves the write guard down, and the next save builds a new primary from the slots in
// memory. The damaged file ends up under an invalid- name.
TEST_F(SaveGameTest, ADamagedPrimaryIsReadFromTheBackupAndKeptAsideByTheNextSave) {
    Write(Primary(), "{ not json");
    Write(Backup(), Document({ShippedSlot(4), SaveData{}, SaveData{}}));
    Load();
    EXPECT_TRUE(Saves().saveDatas[0].exist);
    // The game from seed 4 has 104 food, which identifies it here and again in the backup at the
    // end.
    EXPECT_EQ(Saves().saveDatas[0].food, 104);
    EXPECT_FALSE(Saves().saveWriteBlockedByReadFailure);
    EXPECT_EQ(Lines(LogLevel::Warning),
              std::vector<std::string>{
                  "[SaveGame] 主存档不可用，已从 save.json.bak 恢复读取。下次保存时会重建主存档。"});
    EXPECT_TRUE(Lines(LogLevel::Error).empty());

    ASSERT_TRUE(Saves().SaveTransaction(2));
    std::vector<SaveData> slots = SlotsIn(Primary());
    EXPECT_TRUE(slots[0].exist) << "the backup's game survives into the new primary";
    EXPECT_TRUE(slots[2].exist);
    std::vector<std::string> names = Files();
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0], "save.json");
    EXPECT_EQ(names[1], "save.json.bak");
    EXPECT_EQ(names[2].rfind("save.json.invalid-", 0), 0u);
    EXPECT_EQ(Read((saveDir / names[2]).string()), "{ not json");
    EXPECT_EQ(SlotsIn(Backup())[0].food, 104) << "an unreadable primary never becomes the backup";
}

// With neither file readable, the three empty slots in memory do not reflect what is on disk. The
// guard keeps them from being written over the originals until the player saves explicitly.
TEST_F(SaveGameTest, BothFilesDamagedSetTheGuardUntilThePlayerSavesExplicitly) {
    Write(Primary(), "[1, 2");
    Write(Backup(), R"({"version": 7, "items": []})");
    Load();
    std::vector<std::string> errors = Lines(LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].rfind("[SaveGame] 主存档解析失败，原文件已保留：\n", 0), 0u) << errors[0];
    EXPECT_EQ(errors[1], "[SaveGame] 备份存档解析失败，原文件已保留：\nInvalidDataError: 不支持此存档版本，请保留原文件。");
    EXPECT_TRUE(Saves().saveWriteBlockedByReadFailure);
    for (const SaveData& d : Saves().saveDatas) EXPECT_FALSE(d.exist);

    // Opening the screen warns; a delete (any write but an explicit save) is refused.
    Saves().Open(false);
    EXPECT_EQ(Title(),
              "The saves cannot be read; the file is kept as it was. Restore the backup first, or choose to save your "
              "progress anew.");
    lines.clear();
    // Puts a game into slot 1 so that the delete has something to remove and its refusal can be
    // seen.
    Saves().saveDatas[1].exist = true;
    Saves().nowCell = 1;
    Saves().SureDelete();
    EXPECT_TRUE(Saves().saveDatas[1].exist) << "the slot keeps its data";
    EXPECT_EQ(Title(), kGuardMessage);
    EXPECT_EQ(Lines(LogLevel::Error),
              std::vector<std::string>{"[SaveGame] 存档读取失败，已阻止自动覆盖原文件。请先保留 save.json/save.json.bak "
                                       "并排查数据，或由玩家明确创建新存档。"});
    EXPECT_EQ(Read(Primary()), "[1, 2");
    // The slot was only marked as a game and has no valid contents. Left like this, it would fail
    // validation in the explicit save below.
    Saves().saveDatas[1].exist = false;
    Saves().Close();

    // Loading is refused too, and sends the player to the menu.
    lines.clear();
    Saves().Load(0);
    EXPECT_EQ(Lines(LogLevel::Error), std::vector<std::string>{"[SaveGame] Load rejected: InvalidDataError"});

    // An explicit save lifts the guard; the other slots go out empty.
    ASSERT_TRUE(Saves().SaveTransaction(0));
    EXPECT_FALSE(Saves().saveWriteBlockedByReadFailure);
    std::vector<SaveData> slots = SlotsIn(Primary());
    EXPECT_TRUE(slots[0].exist);
    EXPECT_FALSE(slots[1].exist);
    EXPECT_FALSE(slots[2].exist);
    EXPECT_EQ(Read(Backup()), R"({"version": 7, "items": []})") << "the unreadable backup is left alone";
}

// SaveTransaction changes the slot in memory before it writes, so a failed write must put the old
// record and the old guard back. Otherwise the screen would offer a game that is not on disk.
TEST_F(SaveGameTest, AFailedWriteLeavesTheSlotInMemoryAndTheGuardAsTheyWere) {
    engine::ModelFileSystem model;
    const SaveData old = ShippedSlot(9);
    Load();
    model.PutDurableFile(Primary(), Document({SaveData{}, old, SaveData{}}));
    // Swapped in only after the scene has loaded from the real folder; AllLoad then reads the
    // slots again from the model.
    Saves().files = &model;
    Saves().AllLoad();
    ASSERT_TRUE(Saves().saveDatas[1].exist);
    const std::string before = *model.ProcessCrashImage().Content(Primary());

    struct Case {
        const char* name;
        engine::ModelFault fault;
        // Which file operation fails, counted from the start of the save: the third while the new
        // file is written, the sixth at the replace.
        int call;
        bool guard;
    };
    const Case cases[] = {{"no space while writing the new file", engine::ModelFault::ShortWrite, 3, false},
                          {"an I/O error on the replace", engine::ModelFault::Eio, 6, false},
                          {"a failure while the guard is down after an explicit save", engine::ModelFault::Enospc, 3,
                           true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lines.clear();
        // With the guard up, an explicit save lowers it before writing. After the failure it must
        // be up again, or a later automatic write could replace the unreadable files.
        Saves().saveWriteBlockedByReadFailure = c.guard;
        model.FailCall(c.call, c.fault);
        EXPECT_FALSE(Saves().SaveTransaction(1));
        EXPECT_EQ(Saves().saveDatas[1], Normalized(old));
        EXPECT_EQ(Saves().saveWriteBlockedByReadFailure, c.guard);
        EXPECT_EQ(Title(), "The game was not saved. Check that the file is not in use, its permissions and the free space, "
                           "then try again. The old data is kept.");
        std::vector<std::string> errors = Lines(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        // Only the start is compared, because the last digits of the code depend on the fault.
        EXPECT_EQ(errors[0].rfind("[SaveGame] AllSave FAILED (HResult=0x000000", 0), 0u) << errors[0];
        EXPECT_EQ(*model.ProcessCrashImage().Content(Primary()), before);
        // Disarms the fault so that it cannot strike outside the case it belongs to.
        model.FailCall(0, engine::ModelFault::None);
    }
}

// A change first waits in the bar and reaches the world's stock later. The save has to add what is
// still waiting, or the player would lose it: with 7 food on the way, the slot holds the stock
// plus 7.
TEST_F(SaveGameTest, AmountsStillFlyingToTheBarAreSavedInTheStocks) {
    Load();
    world->buttomUI->ChangeResource(game::BlockKind::Food, 7);   // food
    world->buttomUI->ChangeResource(game::BlockKind::Industry, -2);  // industry
    world->buttomUI->ChangeResource(game::BlockKind::Culture, 5);   // culture
    const int food = world->food, rock = world->rock, culture = world->culture;
    // Makes sure the amount is still waiting. Had it already arrived, the sums below would count
    // it twice.
    ASSERT_EQ(world->buttomUI->food->numberWait, 7);
    ASSERT_TRUE(Saves().SaveTransaction(0));
    const SaveData d = SlotsIn(Primary())[0];  // a copy: the list is a temporary
    EXPECT_EQ(d.food, food + 7);
    EXPECT_EQ(d.rock, rock - 2);
    EXPECT_EQ(d.culture, culture + 5);
}

TEST_F(SaveGameTest, TheWholeBoardIsSavedNotOnlyTheActiveRegion) {
    Load();
    // A grown board: the scan reaches the far corner.
    world->wideLimit = world->hightLimit = 10;
    // The farthest cell of a 10 x 10 board; a scan that stopped at the starting size would miss
    // it.
    world->blockCells[9][9]->kind = game::BlockKind::Beast;
    world->blockCells[9][9]->level = 1;
    ASSERT_TRUE(Saves().SaveTransaction(0));
    Saves().Close();
    const SaveData& d = Saves().saveDatas[0];
    ASSERT_FALSE(d.blockDatas->empty());
    const game::BlockData& last = *d.blockDatas->back();
    EXPECT_EQ(last.x, 9);
    EXPECT_EQ(last.y, 9);
    EXPECT_EQ(last.kind, game::ToNumber(game::BlockKind::Beast));
    // Row by row, x inner: the order the cells are written in.
    for (std::size_t i = 1; i < d.blockDatas->size(); ++i) {
        const auto& a = *(*d.blockDatas)[i - 1];
        const auto& b = *(*d.blockDatas)[i];
        // With ten columns, x + 10 * y gives each cell its place in reading order: 9,0 is 9 and
        // 0,1 is 10. Requiring a strict rise also excludes a cell that was saved twice.
        EXPECT_LT(a.x + 10 * a.y, b.x + 10 * b.y);
    }
}

// A slot restored into a new battle scene: the era decides the land images
// and where the board stands; a region larger than the first one brings its
// cells into the free list before the saved cells take theirs.
struct EraCase {
    const char* name;
    int era;
    int wide, high;
    // Whether each land image is shown, by index.
    std::vector<bool> lands;
    // Where the board is anchored after loading.
    float x, y;
};

// Each row writes a slot to disk, starts a battle scene that loads it, and compares board, lists
// and stocks with the slot.
TEST_F(SaveGameTest, ALoadedSlotRestoresTheBoardOfItsEra) {
    const EraCase cases[] = {
        {"first era", 0, 5, 5, {true, false, false, false}, game::BattleScene::kBoardStartX, game::BattleScene::kBoardStartY},
        {"era 2: 10 x 5", 2, 10, 5, {true, true, false, false}, 18, 212.5f},
        {"era 5: 10 x 10", 5, 10, 10, {true, true, true, true}, 18, 40},
    };
    for (const EraCase& c : cases) {
        SCOPED_TRACE(c.name);
        SaveData s = ShippedSlot(1);
        s.ScoreAge = c.era;
        s.nowAge = c.era;
        s.wideLimit = c.wide;
        s.hightLimit = c.high;
        s.hard = 1;
        s.difficulty = 4;
        s.heroNumbers = std::vector<int>{3};
        s.showedHeros = std::vector<int>{3, 5};
        s.canPickHeros = std::vector<int>{6, 7};
        s.skillNumbers = std::vector<int>{0, 2, 6};
        // Near the far corner of the region: 4,3 in the first row and 9,8 in the last. In the
        // larger regions this cell lies outside the starting board, so it can be filled only after
        // the region has grown.
        s.blockDatas->push_back(game::BlockData{game::ToNumber(game::BlockKind::War), 1, 1, 4, 1, c.wide - 1, c.high - 2});
        Write(Primary(), Document({SaveData{}, SaveData{}, s}));
        // The index of the slot that the new scene must load, matching its place in the document
        // above.
        Menu().loading = 2;
        Load();
        // Reset by the load, so that the next battle scene starts a new game instead of loading
        // the slot again.
        EXPECT_EQ(Menu().loading, game::MenuData::kNewGame);
        EXPECT_FALSE(world->loading);
        // The streamed text is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(lines.empty()) << lines.front().second;
        EXPECT_EQ(Menu().hard, 1);
        EXPECT_EQ(Menu().difficulty, 4);
        for (std::size_t q = 0; q < c.lands.size(); ++q) EXPECT_EQ(world->lands[q]->ActiveSelf(), c.lands[q]) << q;
        EXPECT_FLOAT_EQ(world->board->anchoredPosition.x, c.x);
        EXPECT_FLOAT_EQ(world->board->anchoredPosition.y, c.y);
        EXPECT_EQ(world->buttomUI->timeScore->backAge, c.era);
        EXPECT_EQ(world->wideLimit, c.wide);
        // Every cell of the region is either free or holds a saved block.
        int free = 0;
        for (int y = 0; y < c.high; ++y)
            for (int x = 0; x < c.wide; ++x) free += Free(x, y);
        // Free cells and saved blocks must add up to the whole region, 25, 50 or 100 cells. A cell
        // that was both free and occupied, or neither, would upset the sum.
        EXPECT_EQ(free + static_cast<int>(s.blockDatas->size()), c.wide * c.high);
        EXPECT_FALSE(Free(c.wide - 1, c.high - 2));
        EXPECT_EQ(Cell(c.wide - 1, c.high - 2).kind, game::BlockKind::War);
        EXPECT_EQ(world->wars.size(), 1u) << "a saved war counts down again";
        EXPECT_EQ(world->buttomUI->skillNumbers, (std::vector<int>{0, 2, 6}));
        EXPECT_EQ(world->chooseHero->canPickHeros, (std::vector<int>{6, 7}));
        EXPECT_EQ(world->chooseHero->showedHeros, (std::vector<int>{3, 5}));
        EXPECT_EQ(world->food, s.food);
        // Leaves the battle scene so that the next row loads into a newly built one.
        fx->engine.LoadSceneNow("Menu");
        fx->Frame();
    }
}

TEST_F(SaveGameTest, ASlotWhoseEraTheSceneCannotShowGoesBackToTheMenu) {
    // The tables know the era, this scene has pictures for three eras only.
    fx->engine.RegisterScene("FewPictures", [this](engine::Node& root, engine::Engine& e) {
        game::World& w = game::BattleScene::Build(root, e, *services);
        // Cut down after the build, leaving pictures for eras 0 to 2. Era 3 passes the table
        // limits and is refused only because the scene cannot show it.
        w.pictures.resize(3);
    });
    SaveData s = ShippedSlot(2);
    s.ScoreAge = 3;
    Write(Primary(), Document({s, SaveData{}, SaveData{}}));
    Menu().loading = 0;
    fx->engine.LoadSceneNow("FewPictures");
    fx->Frame();
    EXPECT_EQ(Lines(LogLevel::Error), std::vector<std::string>{"[SaveGame] Load rejected: InvalidDataError"});
    EXPECT_EQ(Menu().loading, game::MenuData::kNewGame);
    // The refusal only asks for the menu; the scene changes with the next frame.
    fx->Frame();
    EXPECT_EQ(fx->engine.ActiveSceneName(), "Menu");
}

// Every rejection has to end the same way: one log line, loading back at kNewGame and a return to
// the menu. The last row asks for a good slot while another one is broken, which shows that all
// slots are validated before one is applied.
TEST_F(SaveGameTest, LoadRejectsSlotsThatCannotBeApplied) {
    struct Case {
        const char* name;
        int index;
        std::function<void(std::vector<SaveData>&)> change;
    };
    const Case cases[] = {
        {"index below the slots", -1, [](std::vector<SaveData>&) {}},
        {"index above the slots", 3, [](std::vector<SaveData>&) {}},
        {"an empty slot", 1, [](std::vector<SaveData>&) {}},
        {"another slot broken in memory", 0, [](std::vector<SaveData>& s) { s[2].exist = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous row ended in the menu, so each row needs a battle scene again.
        Load();
        lines.clear();
        // Set in memory after the load, so what Load refuses here does not come from the file.
        Saves().saveDatas = {ShippedSlot(), SaveData{}, SaveData{}};
        c.change(Saves().saveDatas);
        Menu().loading = c.index;
        Saves().Load(c.index);
        EXPECT_EQ(Lines(LogLevel::Error), std::vector<std::string>{"[SaveGame] Load rejected: InvalidDataError"});
        EXPECT_EQ(Menu().loading, game::MenuData::kNewGame);
        EXPECT_FALSE(world->loading);
        fx->Frame();
        EXPECT_EQ(fx->engine.ActiveSceneName(), "Menu");
    }
}

TEST_F(SaveGameTest, EnsureSlotsKeepsExactlyThreeCompleteRecords) {
    // A controller without a scene is enough, as EnsureSlots and MarkAllEmpty work on the slots
    // alone.
    game::SaveGame saves;
    saves.EnsureSlots();
    EXPECT_EQ(saves.saveDatas.size(), 3u);
    SaveData holes;
    holes.pool.reset();
    holes.blockDatas.reset();
    holes.canPickHeros.reset();
    // Four records on purpose: the surplus one must be dropped and the missing lists in the first
    // three filled in.
    saves.saveDatas = {holes, holes, holes, ShippedSlot()};
    saves.EnsureSlots();
    ASSERT_EQ(saves.saveDatas.size(), 3u);
    for (const SaveData& d : saves.saveDatas) {
        EXPECT_TRUE(d.pool && d.blockDatas && d.canPickHeros);
    }
    saves.saveDatas[0] = ShippedSlot();
    saves.MarkAllEmpty();
    EXPECT_FALSE(saves.saveDatas[0].exist);
    EXPECT_EQ(saves.saveDatas[0].food, ShippedSlot().food) << "marking empty keeps the contents";
}

// Choosing the last technology moves nowAge one past the last era. Validation must accept that
// value, or a finished game could no longer be saved.
TEST_F(SaveGameTest, AGameWhoseLastTechnologyIsChosenCanStillBeSaved) {
    // The look-book scene with only the last technology left and culture at its need.
    fx->engine.LoadSceneNow("VictoryShowcase");
    fx->Frame();
    // The scene was replaced, so the pointer set up for the earlier one must be renewed before
    // use.
    world = static_cast<game::World*>(fx->engine.Find("World"));
    game::NewTech& tech = *world->newTech;
    tech.ShowTech();
    ASSERT_EQ(tech.canUsedTechs.size(), 1u);
    tech.SelectTech(tech.canUsedTechs[0].number);
    ASSERT_EQ(world->datas->nowAge, static_cast<int>(world->datas->ages.size())) << "one past the last era";
    ASSERT_TRUE(Saves().SaveTransaction(0)) << Title();
    EXPECT_EQ(SlotsIn(Primary())[0].nowAge, world->datas->nowAge);
}

// ---------------------------------------------------------------------------
// The food weight moves once per technology count, the panel opened as often as the player likes

struct WeightCase {
    const char* name;
    int nowTech;  // the count the weight moves at
    int step;     // and by how much
};
// GoogleTest finds this by argument lookup and prints the name instead of the raw bytes of the
// struct.
void PrintTo(const WeightCase& c, std::ostream* os) { *os << c.name; }

class FoodWeightAcrossALoad : public SaveScene, public ::testing::WithParamInterface<WeightCase> {
protected:
    // Opens the technology panel and leaves it by its close control, choosing nothing.
    void LookAtTechnologies() {
        game::NewTech& tech = *world->newTech;
        tech.ShowTech();
        // Waits at most 300 frames for the opening to finish, so a panel that gets stuck fails the
        // check below instead of hanging the test.
        for (int i = 0; i < 300 && !tech.canClick; ++i) fx->Frame();
        ASSERT_TRUE(tech.canClick) << "the panel opened";
        tech.Close();
        for (int i = 0; i < 300 && tech.IsShown(); ++i) fx->Frame();
        ASSERT_FALSE(tech.IsShown()) << "the panel closed";
    }
    int FoodWeight() const { return world->datas->gailv.at(game::ToNumber(game::BlockKind::Food)); }
};

// Opening the panel may move the weight, but only once per technology count. The count it last
// moved at is saved with the slot, since otherwise a load would forget it and the next look would
// move the weight again.
TEST_P(FoodWeightAcrossALoad, MovesOnceThoughThePanelOpensAgainAfterTheGameIsSavedAndLoaded) {
    const WeightCase& c = GetParam();
    Menu().difficulty = 2;
    Load();
    // Set directly instead of playing up to that count; the next opening of the panel reacts to
    // it.
    world->datas->nowTech = c.nowTech;
    const int before = FoodWeight();
    // The row that lowers the weight needs at least one full step, so that the result does not
    // fall below zero.
    ASSERT_GE(before, game::TechRules::kFoodWeightStep) << "room to move down";
    LookAtTechnologies();
    ASSERT_EQ(FoodWeight(), before + c.step);
    LookAtTechnologies();
    ASSERT_EQ(FoodWeight(), before + c.step) << "looked at twice";

    ASSERT_TRUE(Saves().SaveTransaction(0)) << Title();
    EXPECT_EQ(SlotsIn(Primary())[0].weightAdjustedAt, c.nowTech);
    // Makes the next scene load slot 0, where the game has just been saved.
    Menu().loading = 0;
    Load();
    ASSERT_EQ(world->datas->nowTech, c.nowTech);
    EXPECT_EQ(FoodWeight(), before + c.step);
    LookAtTechnologies();
    EXPECT_EQ(FoodWeight(), before + c.step) << "the weight moved again after the load";
}

INSTANTIATE_TEST_SUITE_P(
    Counts, FoodWeightAcrossALoad,
    ::testing::Values(WeightCase{"UpAfterTheSeventh", game::TechRules::kFoodWeightUpAt, game::TechRules::kFoodWeightStep},
                      WeightCase{"DownAfterTheSeventeenth", game::TechRules::kFoodWeightDownAt,
                                 -game::TechRules::kFoodWeightStep}),
    [](const ::testing::TestParamInfo<WeightCase>& info) { return std::string(info.param.name); });

// A slot without the field reads as -1, which no technology count can equal, so the first opening
// at a matching count still moves the weight.
TEST_F(SaveGameTest, ASlotSavedBeforeTheFoodWeightsCountWasKeptReadsAsNeverMoved) {
    nlohmann::json slot = game::SaveDataToJson(savetest::GameSlot());
    slot.erase("weightAdjustedAt");
    EXPECT_EQ(game::SaveDataFromJson(slot, "items[0]").weightAdjustedAt, -1);
}

}  // namespace
