// The slot screen through the real pointer path: labels in both languages,
// the highlight, loading from the menu, saving over a slot, deleting with the
// confirmation, and the miniature drawn from a slot's own records.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "engine/platform/InputEvent.h"
#include "engine/scene/Engine.h"
#include "game/board/Block.h"
#include "game/board/World.h"
#include "game/effects/Sound.h"
#include "game/saves/SaveCell.h"
#include "game/saves/SaveGame.h"
#include "game/settings/MenuData.h"
#include "game/saves/SaveSceneFixture.h"
#include "engine/files/FileSystem.h"
#include "engine/platform/SystemInfo.h"
#include "support/CaseName.h"

namespace {

using engine::InputEventType;
using game::SaveCell;
using game::SaveData;

// Drives the slot screen as a player would: clicks and mouse moves are injected at the centre of a
// node found by its path, and the results are read from labels, active flags, the state dump and
// the save file on disk. Tests in the menu start with LoadMenu, which seeds the file and then
// loads the scene; tests in the battle write the file themselves and call Load. Saves, CellOf and
// Played go through the shared world pointer, so it has to be looked up again after a scene change
// before they are used. The parameterized suites further down build on this fixture.
class SaveSlotScreenTest : public savetest::SaveScene {
protected:
    // The menu scene, with the slots the file holds.
    void LoadMenu(const std::vector<SaveData>& slots, bool english = true) {
        Prefs().SetInt("english", english ? 1 : 0);
        // An empty list writes nothing, so whatever the test has put in the save folder stays as
        // it is. The copy tests depend on this: they seed a missing or damaged file and then call
        // LoadMenu({}).
        if (!slots.empty()) Write(Primary(), Document(slots));
        fx->engine.LoadSceneNow("Menu");
        fx->Frame();
        // The scene load replaces the objects of the old scene, so the pointer must be taken from
        // the new one before Saves() or CellOf() is used.
        world = static_cast<game::World*>(fx->engine.Find("World"));
    }
    engine::Vec2 Centre(const std::string& path) { return fx->engine.Find(path)->WorldRect().Center(); }
    void Press(const std::string& path) { fx->Click(Centre(path)); }
    SaveCell& CellOf(int i) { return *Saves().saveCells[i]; }
    static std::string Text(const engine::Node* n) { return n && n->text ? n->text->text : "<none>"; }
    // The order is age, year, time, hard, difficulty, and tests index into it: [0] is the age and
    // [3] the hero mode text. An empty slot is compared with five empty strings.
    std::vector<std::string> Labels(int i) {
        SaveCell& c = CellOf(i);
        return {Text(c.age), Text(c.year), Text(c.time), Text(c.hard), Text(c.difficulty)};
    }
    int Played(const game::Clip& clip) {
        int n = 0;
        // The comparison adds 0 or 1, so the result is how often the clip occurs in the sound
        // history; a check for 1 also fails when it was played twice.
        for (const auto& c : world->sound->History()) n += c == clip;
        return n;
    }
    // Starts from a slot that is valid against the shipped tables, because the file is validated
    // when it is read. hard 1 shows as "Hero Mode" and difficulty 4 as "Hell". Equal values come
    // back from repeated calls, so tests use a fresh one as the expected value.
    SaveData HeroHell() {
        SaveData s = ShippedSlot(3);
        s.hard = 1;
        s.difficulty = 4;
        s.age = "Medieval Era";
        s.year = "500AD";
        s.time = "2026-12-24 08:00:00";
        return s;
    }
};

TEST_F(SaveSlotScreenTest, TheMenuOpensTheScreenInLoadModeWithTheSlotsOfTheFile) {
    // The filled slot sits between two empty ones, so a label drawn in the wrong cell shows up on
    // either side.
    LoadMenu({SaveData{}, HeroHell(), SaveData{}});
    Press("Canvas/Items/LoadGame");
    ASSERT_TRUE(Saves().screen->ActiveSelf());
    EXPECT_FALSE(Saves().save);
    EXPECT_EQ(Title(), "Load Game");
    EXPECT_EQ(Text(Saves().ifSure), "Sure to Delete?");
    EXPECT_EQ(Text(Saves().yesSure), "Yes");
    EXPECT_EQ(Text(Saves().noSure), "No");
    EXPECT_EQ(Labels(0), std::vector<std::string>(5, ""));
    EXPECT_EQ(Labels(1),
              (std::vector<std::string>{"Medieval Era", "500AD", "2026-12-24 08:00:00", "Hero Mode", "Hell"}));
    EXPECT_EQ(Labels(2), std::vector<std::string>(5, ""));
    // openMenu points at the screen while it is open and must be null again once it is closed.
    EXPECT_EQ(world->openMenu, Saves().screen);

    Press("SaveGame/Screen/Panel/Close");
    EXPECT_FALSE(Saves().screen->ActiveSelf());
    EXPECT_EQ(world->openMenu, nullptr);
}

TEST_F(SaveSlotScreenTest, ChineseTextsAndTheDifficultyLabels) {
    LoadMenu({HeroHell(), SaveData{}, SaveData{}}, false);
    Saves().Open(true);
    EXPECT_EQ(Title(), "保存文明");
    EXPECT_EQ(Text(Saves().ifSure), "确定删除");
    EXPECT_EQ(Text(Saves().yesSure), "删除");
    EXPECT_EQ(Text(Saves().noSure), "取消");
    EXPECT_EQ(Text(CellOf(0).hard), "英雄模式");
    Saves().Open(false);
    EXPECT_EQ(Title(), "读取文明");

    struct Case {
        int difficulty;
        const char* english;
        const char* chinese;
    };
    // The labels cover 1 to 4. The values 7 and 0 lie above and below that range, and both must
    // give the invalid text instead of a neighbouring label.
    const Case cases[] = {{1, "Easy", "简单难度"},   {2, "Normal", "普通难度"},        {3, "Hard", "困难难度"},
                          {4, "Hell", "极难难度"},   {7, "Invalid Save", "存档失效"}, {0, "Invalid Save", "存档失效"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        // Straight into memory: a file with such a slot would not pass validation.
        Saves().saveDatas[2] = ShippedSlot();
        Saves().saveDatas[2].difficulty = c.difficulty;
        Saves().saveDatas[2].hard = 0;
        // The language is switched in memory and the cell drawn again with ShowCell, which is
        // enough to change its texts without loading the scene anew.
        Menu().english = 0;
        Saves().ShowCell(2);
        EXPECT_EQ(Text(CellOf(2).difficulty), c.chinese);
        EXPECT_EQ(Text(CellOf(2).hard), "");
        Menu().english = 1;
        Saves().ShowCell(2);
        EXPECT_EQ(Text(CellOf(2).difficulty), c.english);
    }
}

TEST_F(SaveSlotScreenTest, PressingAFilledCellLoadsItAndAnEmptyOneDoesNothing) {
    LoadMenu({SaveData{}, HeroHell(), SaveData{}});
    Saves().Open(false);
    Press("SaveGame/Screen/Panel/SaveCell0");
    fx->Frame();
    EXPECT_EQ(fx->engine.ActiveSceneName(), "Menu");
    // Still the new game value: the press on the empty cell left no request to load behind.
    EXPECT_EQ(Menu().loading, game::MenuData::kNewGame);

    Press("SaveGame/Screen/Panel/SaveCell1");
    fx->Frame();
    ASSERT_EQ(fx->engine.ActiveSceneName(), "SampleScene");
    // The press moved the game from the menu to the battle, so world must point at the battle's
    // World before its food and cells are read.
    world = static_cast<game::World*>(fx->engine.Find("World"));
    EXPECT_EQ(Menu().loading, game::MenuData::kNewGame) << "the battle's start sets it back";
    EXPECT_EQ(Menu().hard, 1);
    EXPECT_EQ(world->food, HeroHell().food);
    EXPECT_EQ(Cell(3, 1).kind, game::BlockKind::Food);
}

TEST_F(SaveSlotScreenTest, DeletingAsksFirstAndAnEmptySlotCannotBeDeleted) {
    LoadMenu({HeroHell(), SaveData{}, ShippedSlot(5)});
    Saves().Open(false);
    // The empty slot shows no delete button: a press there lands on the slot, which holds nothing to load.
    EXPECT_FALSE(CellOf(1).deleteButton->ActiveInHierarchy());
    Press("SaveGame/Screen/Panel/SaveCell1/Delete");
    EXPECT_FALSE(Saves().sure->ActiveSelf()) << "nothing to delete";
    // Calls the controller directly, because the hidden button gives no way to reach it with the
    // pointer. The check for an empty slot therefore has to hold in Delete itself too.
    Saves().Delete(1);
    EXPECT_FALSE(Saves().sure->ActiveSelf()) << "nor by the controller";

    Press("SaveGame/Screen/Panel/SaveCell0/Delete");
    ASSERT_TRUE(Saves().sure->ActiveSelf());
    // The question box is shared by the slots, and nowCell holds the one it was opened for, here
    // 0.
    EXPECT_EQ(Saves().nowCell, 0);
    Press("SaveGame/Screen/Sure/Box/No");
    EXPECT_FALSE(Saves().sure->ActiveSelf());
    // Read back from disk, so this shows that No left the stored slot alone as well as closing the
    // box.
    EXPECT_TRUE(SlotsIn(Primary())[0].exist);

    Press("SaveGame/Screen/Panel/SaveCell0/Delete");
    Press("SaveGame/Screen/Sure/Box/Yes");
    EXPECT_FALSE(Saves().sure->ActiveSelf());
    EXPECT_EQ(Labels(0), std::vector<std::string>(5, ""));
    EXPECT_FALSE(CellOf(0).miniature->ActiveSelf());
    EXPECT_TRUE(CellOf(0).empty->ActiveInHierarchy()) << "the deleted slot reads empty";
    EXPECT_FALSE(CellOf(0).deleteButton->ActiveInHierarchy()) << "and has nothing more to delete";
    std::vector<SaveData> slots = SlotsIn(Primary());
    EXPECT_FALSE(slots[0].exist);
    // Deleting clears exist and leaves fields such as food filled, so code that reads a slot must
    // test exist before it trusts the rest.
    EXPECT_EQ(slots[0].food, HeroHell().food) << "a deleted slot keeps its other contents";
    EXPECT_TRUE(slots[2].exist);
    EXPECT_EQ(Played(world->sound->delect), 1);
}

TEST_F(SaveSlotScreenTest, SavingOverAFilledSlotReplacesItWithoutAskingAndCloses) {
    // The file is in place before the battle scene loads, so the screen opens on a slot that is
    // already taken.
    Write(Primary(), Document({SaveData{}, HeroHell(), SaveData{}}));
    Load();
    world->food = 77;
    Saves().Open(true);
    // Makes sure the old game is on show before the press; otherwise the checks below could pass
    // on a slot that was empty all along.
    ASSERT_EQ(Labels(1)[3], "Hero Mode");
    Press("SaveGame/Screen/Panel/SaveCell1");
    EXPECT_FALSE(Saves().sure->ActiveSelf());
    EXPECT_FALSE(Saves().screen->ActiveSelf());
    EXPECT_EQ(world->openMenu, nullptr);
    SaveData saved = SlotsIn(Primary())[1];
    EXPECT_EQ(saved.food, 77);
    // The old slot had hard 1 and the running game has 0, so the slot was replaced as a whole and
    // not merged with the old one.
    EXPECT_EQ(saved.hard, 0);
    EXPECT_EQ(Played(world->sound->skillSounds.at(2)), 1);
}

TEST_F(SaveSlotScreenTest, ThePointerOverACellHighlightsIt) {
    LoadMenu({SaveData{}, HeroHell(), SaveData{}});
    Saves().Open(false);
    // The move is only injected here; the frame that follows lets the scene handle it before the
    // highlight is checked.
    fx->Inject(InputEventType::MouseMove, Centre("SaveGame/Screen/Panel/SaveCell1"));
    fx->Frame();
    SaveCell& cell = CellOf(1);
    EXPECT_FLOAT_EQ(cell.localScale.x, SaveCell::kHighlightScale);
    EXPECT_TRUE(cell.outline->ActiveSelf());
    EXPECT_EQ(Saves().showingSaveCell, &cell);
    EXPECT_EQ(Played(world->sound->selection), 1);
    // Over the cell's own delete button the cell stays highlighted.
    fx->Inject(InputEventType::MouseMove, Centre("SaveGame/Screen/Panel/SaveCell1/Delete"));
    fx->Frame();
    EXPECT_EQ(Saves().showingSaveCell, &cell);
    // A point near the corner of the window, away from the cells, which must undo the scale, the
    // outline and showingSaveCell together.
    fx->Inject(InputEventType::MouseMove, {5, 5});
    fx->Frame();
    EXPECT_FLOAT_EQ(cell.localScale.x, 1);
    EXPECT_FALSE(cell.outline->ActiveSelf());
    EXPECT_EQ(Saves().showingSaveCell, nullptr);
}

TEST_F(SaveSlotScreenTest, MessagesShrinkToFitTheTitleInThePlayersLanguage) {
    const char* message = "Saving failed; please try again. The old save is kept.";
    for (bool english : {true, false}) {
        SCOPED_TRACE(english ? "English" : "Chinese");
        // Loads the menu again for each language, so the title starts without the best fit and
        // size limits set by the previous pass.
        LoadMenu({}, english);
        Saves().Open(false);
        engine::Text& t = *Saves().title->text;
        // Taken before the message is shown, since this size must become the upper limit of the
        // best fit: a long message shrinks down to 18 at the least, and a short one does not grow
        // past the normal title.
        const int size = t.fontSize;
        Saves().ShowSaveError(message);
        // The caller passes the English text in both languages, and the title shows its
        // translation when English is off.
        EXPECT_EQ(t.text, english ? message : "保存失败，请重试。原存档已保留。");
        EXPECT_TRUE(t.bestFit);
        EXPECT_EQ(t.maxSize, size);
        EXPECT_EQ(t.minSize, 18);
        Saves().Open(true);
        EXPECT_TRUE(t.bestFit) << "best fit stays on";
    }
}

TEST_F(SaveSlotScreenTest, TheMiniatureIsDrawnFromTheSlotsOwnCells) {
    SaveData s = ShippedSlot();
    s.wideLimit = 10;
    // Adds a war at column 8, row 2, the position looked up below, to the blocks the slot already
    // has.
    s.blockDatas->push_back(game::BlockData{game::ToNumber(game::BlockKind::War), 1, 1, 3, 1, 8, 2});
    LoadMenu({s, SaveData{}, SaveData{}});
    Saves().Open(false);
    SaveCell& cell = CellOf(0);
    ASSERT_TRUE(cell.miniature->ActiveSelf());
    EXPECT_FALSE(CellOf(1).miniature->ActiveSelf());
    // Tiles are stored row by row, ten to a row: (8, 2) is tiles[28] and (2, 7) is tiles[72].
    auto colour = [&](int x, int y) { return cell.tiles[x + 10 * y]->image->color; };
    // Cell (1, 1) serves as the reference for a tile with nothing on it; the other colours are
    // compared with it, so the test does not depend on exact colour values.
    const engine::Color empty = colour(1, 1);
    EXPECT_NE(colour(0, 0), empty) << "a culture block";
    EXPECT_NE(colour(8, 2), empty) << "the war";
    EXPECT_NE(colour(8, 2), colour(0, 0));
    EXPECT_NE(colour(2, 7), empty) << "outside the region";
    EXPECT_EQ(Text(cell.summary), "Food 100 · Industry 5 · Culture 3 · Turn 10");
}

// Neither the save file nor its backup can be read, but copies an earlier
// write left beside them can: the slot screen offers the newest, in the
// player's language, and its yes restores it through the store's own write,
// keeping the unreadable file aside; its no leaves every file as it was.
struct CopyCase {
    const char* name;
    const char* primary;  // the save file's text; nullptr: no file
    const char* kind;     // the newest copy's kind of name
    bool english;
};
// GoogleTest finds this through the argument's namespace and prints the case's name in place of
// its raw bytes, so it must stay in the same namespace as CopyCase.
void PrintTo(const CopyCase& c, std::ostream* os) { *os << c.name; }

// The first case has no save file at all; the second has one whose JSON breaks off inside the
// list, so it exists but cannot be parsed.
const CopyCase kCopyCases[] = {
    {"only a previous copy, the file missing", nullptr, ".previous-", true},
    {"a replaced copy beside a damaged file", "{\"version\": 1, \"items\": [", ".replaced-", false},
};

// The fixture already derives from GoogleTest's Test class, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class SaveSlotScreenCopyTest : public SaveSlotScreenTest, public ::testing::WithParamInterface<CopyCase> {
protected:
    // Two copies: an older one with another game, and the newest, which holds HeroHell in slot 1.
    void Seed() {
        const CopyCase& c = GetParam();
        older = Primary() + ".previous-" + std::string(32, 'a');
        newest = Primary() + c.kind + std::string(32, 'b');
        Write(older, Document({ShippedSlot(1), SaveData{}, SaveData{}}));
        Write(newest, Document({SaveData{}, HeroHell(), SaveData{}}));
        // Both copies are written moments apart, so their ages are set by hand: 48 hours against 2
        // leaves no doubt which is the newest.
        const auto now = std::filesystem::file_time_type::clock::now();
        std::filesystem::last_write_time(older, now - std::chrono::hours(48));
        std::filesystem::last_write_time(newest, now - std::chrono::hours(2));
        if (c.primary) Write(Primary(), c.primary);
        // Read after the time has been set, so that date matches what the restore question shows.
        // Taken earlier, it would hold the moment the test wrote the file.
        const std::optional<engine::LocalDateTime> when = engine::FileSystem::Native().ModifiedTime(newest);
        ASSERT_TRUE(when.has_value());
        date = engine::SystemInfo::LocalDateTimeText(*when);
    }
    std::string older, newest, date;
};

TEST_P(SaveSlotScreenCopyTest, TheNewestReadableCopyIsOfferedAndRestored) {
    const CopyCase& c = GetParam();
    Seed();
    LoadMenu({}, c.english);
    Press("Canvas/Items/LoadGame");
    nlohmann::json offer = Saves().DumpState()["restore"];
    EXPECT_EQ(offer["shown"], true);
    // The dump gives the bare file name, so the folder is stripped from the expected path.
    EXPECT_EQ(offer["copy"], std::filesystem::path(newest).filename().string());
    EXPECT_EQ(offer["question"], c.english ? "Restore from the copy of " + date + "?" : "从" + date + "的副本恢复？");
    EXPECT_EQ(Text(fx->engine.Find("SaveGame/Screen/Restore/Box/Yes/Text")), c.english ? "Restore" : "恢复");
    EXPECT_EQ(Labels(1), std::vector<std::string>(5, "")) << "nothing is read before the player says so";

    Press("SaveGame/Screen/Restore/Box/Yes");
    EXPECT_FALSE(fx->engine.Find("SaveGame/Screen/Restore")->ActiveSelf());
    EXPECT_EQ(Labels(1)[0], "Medieval Era");
    EXPECT_FALSE(Saves().saveWriteBlockedByReadFailure);
    EXPECT_EQ(Title(), c.english ? "Load Game" : "读取文明");
    std::vector<SaveData> restored = SlotsIn(Primary());
    // Stops the test here if the count is wrong, because the next lines index into the vector.
    ASSERT_EQ(restored.size(), 3u);
    EXPECT_TRUE(restored[1].exist);
    EXPECT_EQ(restored[1].age, "Medieval Era");
    // Applies to the damaged file alone; in the other case there was nothing to set aside. The
    // kept file is recognised by its prefix and by holding the same text, since the rest of its
    // name is not known here.
    if (c.primary) {
        bool keptAside = false;
        for (const std::string& name : Files())
            keptAside = keptAside || (name.rfind("save.json.invalid-", 0) == 0 && Read((saveDir / name).string()) == c.primary);
        EXPECT_TRUE(keptAside) << "the unreadable file is kept";
    }
    Saves().Open(false);
    EXPECT_FALSE(Saves().DumpState()["restore"]["shown"]) << "a readable file needs no copy";

    Press("SaveGame/Screen/Panel/SaveCell1");
    fx->Frame();
    EXPECT_EQ(fx->engine.ActiveSceneName(), "SampleScene") << "the restored slot loads";
}

TEST_P(SaveSlotScreenCopyTest, DecliningLeavesEveryFileAsItWas) {
    Seed();
    // Listed after seeding and before the menu loads, so a file added, removed or renamed by the
    // offer or by No would show. Files() sorts the names, which makes the two lists comparable.
    const std::vector<std::string> before = Files();
    LoadMenu({}, GetParam().english);
    Press("Canvas/Items/LoadGame");
    Press("SaveGame/Screen/Restore/Box/No");
    EXPECT_FALSE(fx->engine.Find("SaveGame/Screen/Restore")->ActiveSelf());
    EXPECT_EQ(Files(), before);
    EXPECT_EQ(Labels(1), std::vector<std::string>(5, ""));
}

// Runs both copy tests with both cases, four tests in all.
INSTANTIATE_TEST_SUITE_P(Copies, SaveSlotScreenCopyTest, ::testing::ValuesIn(kCopyCases),
                         testing_support::NameOfCase());

}  // namespace

namespace {

// An empty slot says so in the player's language and offers no delete
// button; a slot that holds a game shows its game and the button, in both
// modes of the screen.
struct EmptySlotCase {
    const char* name;
    bool english;
    bool saveMode;
    const char* empty;
};
// Prints the case by name in failure messages, as for CopyCase.
void PrintTo(const EmptySlotCase& c, std::ostream* os) { *os << c.name; }

class SaveSlotScreenEmptySlots : public SaveSlotScreenTest, public ::testing::WithParamInterface<EmptySlotCase> {};

TEST_P(SaveSlotScreenEmptySlots, ReadEmptyAndHaveNoDeleteButton) {
    const EmptySlotCase& c = GetParam();
    LoadMenu({SaveData{}, HeroHell(), SaveData{}}, c.english);
    Saves().Open(c.saveMode);
    // Slots 0 and 2 are the empty ones; slot 1 is checked after the loop as the opposite case.
    for (int i : {0, 2}) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(CellOf(i).empty->ActiveInHierarchy());
        EXPECT_EQ(Text(CellOf(i).empty), c.empty);
        EXPECT_FALSE(CellOf(i).deleteButton->ActiveInHierarchy());
        EXPECT_EQ(Labels(i), std::vector<std::string>(5, "")) << "the slot's own labels stay empty";
    }
    EXPECT_FALSE(CellOf(1).empty->ActiveInHierarchy());
    EXPECT_TRUE(CellOf(1).deleteButton->ActiveInHierarchy());
    EXPECT_EQ(Text(CellOf(1).deleteButton->Find("Text")), c.english ? "Delete" : "删除");
    // The state dump must agree with the nodes: "empty" carries the text on show, or "" for a
    // filled slot, and "delete" tells whether the button is offered.
    nlohmann::json cells = Saves().DumpState()["cells"];
    EXPECT_EQ(cells[0]["empty"], c.empty);
    EXPECT_FALSE(cells[0]["delete"]);
    EXPECT_EQ(cells[1]["empty"], "");
    EXPECT_TRUE(cells[1]["delete"]);
}

// Two languages by two modes. The names become part of the test names, where GoogleTest accepts no
// spaces or punctuation, so they are single words.
INSTANTIATE_TEST_SUITE_P(Languages, SaveSlotScreenEmptySlots,
                         ::testing::Values(EmptySlotCase{"EnglishLoad", true, false, "Empty"},
                                           EmptySlotCase{"ChineseLoad", false, false, "空"},
                                           EmptySlotCase{"EnglishSave", true, true, "Empty"},
                                           EmptySlotCase{"ChineseSave", false, true, "空"}),
                         [](const ::testing::TestParamInfo<EmptySlotCase>& info) { return info.param.name; });

TEST_F(SaveSlotScreenTest, ASlotSavedIntoShowsItsGameAndItsDeleteButton) {
    Write(Primary(), Document({SaveData{}, SaveData{}, SaveData{}}));
    Load();
    Saves().Open(true);
    ASSERT_FALSE(CellOf(2).deleteButton->ActiveInHierarchy());
    Press("SaveGame/Screen/Panel/SaveCell2");
    ASSERT_TRUE(SlotsIn(Primary())[2].exist);
    // The successful save has closed the screen, so it is opened again, now in load mode, to see
    // how the cell is drawn.
    Saves().Open(false);
    EXPECT_FALSE(CellOf(2).empty->ActiveInHierarchy());
    EXPECT_TRUE(CellOf(2).deleteButton->ActiveInHierarchy());
    EXPECT_TRUE(CellOf(0).empty->ActiveInHierarchy());
}

}  // namespace

// Stands after the unnamed namespace has closed, but the fixture's name is still visible in the
// same source file.
TEST_F(SaveSlotScreenTest, AFolderThatCannotBeWrittenIsNamedBeforeAndAfterATry) {
    // A data folder that cannot be made, even by root: its parent is a file.
    Write((dir / "home").string(), "not a folder");
    const std::string folder = (dir / "home" / "data").string();
    // SetUp has already pointed the variable at a usable folder, so it is redirected before the
    // first Load.
    env->Set("EPOCHS_DATA_DIR", folder);
    for (bool english : {true, false}) {
        SCOPED_TRACE(english ? "English" : "Chinese");
        Prefs().SetInt("english", english ? 1 : 0);
        Load();
        // Set by hand before the screen opens, because the title is expected to name this folder
        // before any write is tried.
        world->services->unwritableFolder = folder;
        const std::string reason = english ? "Cannot save: the folder " + folder + " cannot be written."
                                           : "无法保存：文件夹 " + folder + " 无法写入。";
        Saves().Open(true);
        EXPECT_EQ(Title(), reason) << "said before a slot is picked";
        Press("SaveGame/Screen/Panel/SaveCell1");
        EXPECT_TRUE(Saves().screen->ActiveSelf()) << "nothing was saved: the screen stays";
        // The slot in memory stays empty too, so the screen does not show a game that failed to
        // reach the disk.
        EXPECT_FALSE(Saves().saveDatas[1].exist);
        EXPECT_EQ(Title(), reason) << "and again after the failed write";
    }
}
