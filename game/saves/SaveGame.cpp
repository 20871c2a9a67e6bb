/*
 * Keeps the player's game slots: takes a snapshot of the running game into a slot, puts a slot
 * back into a running scene, and builds and drives the screen where slots are picked, deleted or
 * restored. The slots live in saveDatas, which AllLoad fills from the primary file, then the
 * backup, and which TrySaveAll writes back as one document through a SaveFileStore. When neither
 * file can be read, a write guard goes up so that unreadable data is not overwritten until the
 * player saves a game or restores a copy. Saving and deleting change the slot in memory first and
 * undo that change if the write fails. Loading from the screen goes through a scene change: the
 * slot number is left in the menu data, and Load later checks that slot and applies it to the
 * scene.
 */
#include "game/saves/SaveGame.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/files/FileError.h"
#include "engine/files/FileSystem.h"
#include "engine/files/SystemServices.h"
#include "engine/platform/SystemInfo.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Engine.h"
#include "game/bar/ButtomUI.h"
#include "game/bar/Resource.h"
#include "game/board/Block.h"
#include "game/board/World.h"
#include "game/calendar/TimeScore.h"
#include "game/effects/Sound.h"
#include "game/progression/ChooseHero.h"
#include "game/data/InvalidDataError.h"
#include "game/saves/SaveCell.h"
#include "game/saves/UnwritableFolder.h"
#include "game/GameServices.h"
#include "game/settings/GamePrefs.h"
#include "game/settings/MenuData.h"
#include "game/settings/Texts.h"
#include "game/ui/PanelPalette.h"
#include "game/frontend/PanelStyle.h"
#include "game/frontend/SeedText.h"

namespace game {

using enum BlockKind;

namespace {

// Texts tagged [SaveGame] go to the log as they stand. Those wrapped in N_ are translation keys,
// which ShowSaveError looks up in the player's language, so rewording one here means rewording its
// translations too.
constexpr const char* kBackupUsed =
    "[SaveGame] 主存档不可用，已从 save.json.bak 恢复读取。下次保存时会重建主存档。";
constexpr const char* kPrimaryBroken = "[SaveGame] 主存档解析失败，原文件已保留：\n";
constexpr const char* kBackupBroken = "[SaveGame] 备份存档解析失败，原文件已保留：\n";
constexpr const char* kGuardLog =
    "[SaveGame] 存档读取失败，已阻止自动覆盖原文件。请先保留 save.json/save.json.bak 并排查数据，或由玩家明确创建新存档。";
constexpr const char* kGuardMessage =
    N_("The saves could not be read, so nothing was written over them. Restore the backup or "
       "choose to save your progress anew.");
constexpr const char* kBackupStepMessage =
    N_("The new save was written, but the backup was not brought up to date. A copy of the old "
       "data is kept; please try again.");
constexpr const char* kWriteMessage =
    N_("The game was not saved. Check that the file is not in use, its permissions and the free "
       "space, then try again. The old data is kept.");
constexpr const char* kCaptureMessage = N_("Saving failed; please try again. The old save is kept.");
constexpr const char* kOpenGuardMessage =
    N_("The saves cannot be read; the file is kept as it was. Restore the backup first, or "
       "choose to save your progress anew.");
// These two travel as InvalidDataError messages. RejectLoad logs just the kind of an error, so on
// a refused load their wording does not reach the log; RestoreCopy logs the full text.
constexpr const char* kSlotUnreadable = "无法读取此存档槽位。";
constexpr const char* kEraOutOfScene = "存档时代超出当前场景资源范围。";
constexpr const char* kRestoreFailed = "[SaveGame] Restore FAILED:\n";
// The save skill's own sound plays when a game is captured.
constexpr int kSaveSkillSound = 2;
// A message in the title may shrink down to this size to fit.
constexpr int kMessageMinSize = 18;
// The board's place once it has grown to 10 x 5 and to 10 x 10 cells, as the
// calendar's era changes put it.
constexpr int kWideBoardEra = 2;
constexpr int kFullBoardEra = 3;

// Does nothing for a null node or one without text, so callers can pass the result of a Find or an
// optional part of the screen unchecked.
void SetLabel(engine::Node* node, const std::string& value) {
    if (node && node->text) node->text->text = value;
}

// The demangler returns a buffer from malloc, hence std::free as the deleter. If demangling fails,
// the raw type name is returned instead.
std::string Demangled(const char* name) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    return status == 0 && out ? std::string(out.get()) : std::string(name);
}

// What a slot keeps of the data holder under the same names, copied the same
// way in both directions: the lists element by element, then the numbers
// (the pool cursor apart: a load clamps it to the pool).
struct DatasList {
    IntList SaveData::*slot;
    std::vector<int> Datas::*live;
};
// CaptureGame and ApplySaveData both loop over this table, so one new row makes a list both saved
// and loaded. A row with the wrong pair would swap data in both directions without any compile
// error, since the types match.
constexpr DatasList kDatasLists[] = {
    {&SaveData::unlockTechs, &Datas::unlockTechs}, {&SaveData::limits, &Datas::limits},
    {&SaveData::lows, &Datas::lows},               {&SaveData::gailv, &Datas::gailv},
    {&SaveData::pool, &Datas::pool},               {&SaveData::skillCounts, &Datas::skillCounts}};
struct DatasInt {
    int SaveData::*slot;
    int Datas::*live;
};
// Works like the list table: one row covers saving and loading. poolNumber is left out because
// ApplySaveData has to bound it by the loaded pool.
constexpr DatasInt kDatasInts[] = {{&SaveData::nowTech, &Datas::nowTech},
                                   {&SaveData::nowAge, &Datas::nowAge},
                                   {&SaveData::nextTechNeed, &Datas::nextTechNeed},
                                   {&SaveData::foodProduction, &Datas::foodProduction},
                                   {&SaveData::industryProduction, &Datas::industryProduction},
                                   {&SaveData::cultureProduction, &Datas::cultureProduction},
                                   {&SaveData::combineCount, &Datas::combineCount},
                                   {&SaveData::wonderBuild, &Datas::wonderBuild},
                                   {&SaveData::monsterKill, &Datas::monsterKill},
                                   {&SaveData::wars, &Datas::wars},
                                   {&SaveData::nuclearBomb, &Datas::nuclearBomb},
                                   {&SaveData::AddReported, &Datas::AddReported},
                                   {&SaveData::weightAdjustedAt, &Datas::weightAdjustedAt}};

template <typename T>
void Refill(std::vector<T>& target, const std::optional<std::vector<T>>& source) {
    // A missing source list leaves the target empty rather than keeping what the scene had put
    // there, so nothing from a fresh game leaks into a loaded one.
    target.clear();
    if (source) target.insert(target.end(), source->begin(), source->end());
}

template <typename T>
void Capture(std::optional<std::vector<T>>& target, const std::vector<T>& source) {
    // The target holds a list afterwards even when the source is empty. The difference matters
    // because the validation rules tell a missing list from an empty one.
    if (!target) target.emplace();
    target->clear();
    target->insert(target->end(), source.begin(), source.end());
}

}  // namespace

SaveGame::SaveGame(std::string name) : Node(std::move(name)) {}

SaveGame::~SaveGame() = default;

engine::FileSystem& SaveGame::Files() const { return files ? *files : engine::FileSystem::Native(); }

engine::SystemServices& SaveGame::System() const { return system ? *system : engine::SystemServices::Native(); }

// An empty result stands for nothing to report, which is also the answer when there is no world or
// no services.
std::string SaveGame::ReadOnlyFolder() const {
    return world && world->services ? world->services->unwritableFolder : std::string();
}

Language SaveGame::PlayerLanguage() const { return LanguageOf(world ? world->menuData : nullptr); }

// ---------------------------------------------------------------- slots

void SaveGame::EnsureSlots() {
    // Surplus slots are dropped and new ones start with default values; existing slots keep their
    // contents. Repeating it is harmless, so methods that index saveDatas call it first.
    saveDatas.resize(SlotCount);
    for (SaveData& d : saveDatas) NormalizeSaveData(d);
}

// Fills in missing lists as empty ones and leaves present lists alone. Single entries of
// blockDatas may still be missing afterwards, which is why ApplySaveData tests each record.
void SaveGame::NormalizeSaveData(SaveData& d) {
    for (IntList* list : {&d.unlockTechs, &d.limits, &d.lows, &d.gailv, &d.pool, &d.skillCounts, &d.skillNumbers,
                          &d.heroNumbers, &d.canPickHeros, &d.showedHeros})
        if (!*list) list->emplace();
    if (!d.blockDatas) d.blockDatas.emplace();
}

// Lowers just the exist flag; the other fields keep their old values, so a reader must look at
// exist before trusting anything else in a slot.
void SaveGame::MarkAllEmpty() {
    EnsureSlots();
    for (SaveData& d : saveDatas) d.exist = false;
}

// ---------------------------------------------------------------- the file

std::string SaveGame::SavePath() const { return engine::JoinPath(GameEdition::SaveDirectory(), SaveFileName); }

std::string SaveGame::BackupSavePath() const { return SavePath() + ".bak"; }

// Gives the number of entries in the table's top-level array, which serves as the exclusive upper
// bound for ids. A missing table or one that is not an array raises InvalidDataError; malformed
// JSON raises the parser's own exception.
int SaveGame::TableCount(const engine::Resources& resources, const std::string& name) {
    std::optional<std::string> text = resources.ReadText("Json/" + name);
    if (!text) throw InvalidDataError("游戏配置缺失：" + name);
    nlohmann::json table = nlohmann::json::parse(*text);
    if (!table.is_array()) throw InvalidDataError("游戏配置格式无效：" + name);
    return static_cast<int>(table.size());
}

// Reads the four tables once and caches the result. The cache is filled after all four counts are
// known, so a failed attempt leaves it empty and the next call tries again.
const SaveDataLimits& SaveGame::DataLimits() {
    if (!dataLimits) {
        const engine::Resources* tables = resources;
        // Resources set on this object take precedence over the engine's, so the limits can be
        // worked out without a running engine.
        if (!tables && GetEngine()) tables = &GetEngine()->resources();
        if (!tables) throw InvalidDataError("游戏配置缺失：age");
        int ages = TableCount(*tables, "age");
        int technologies = TableCount(*tables, "newtech");
        int skills = TableCount(*tables, "skill");
        int heroes = TableCount(*tables, "hero");
        dataLimits.emplace(ages, technologies, skills, heroes);
    }
    return *dataLimits;
}

// Builds a new store for each call. It throws when the game tables cannot be read, so callers that
// must not fail keep the call inside their try block.
SaveFileStore SaveGame::Store() {
    const SaveDataLimits& limits = DataLimits();
    // The run's record of the documents already read spares a write parsing its own last file again.
    SaveDocumentCache* documents = world && world->services ? &world->services->saveDocuments : nullptr;
    // The validator captures its own copy of the limits, so it does not depend on this object's
    // cache. The null replacer selects the store's ReplaceFile.
    return SaveFileStore(
        SavePath(), [limits](std::vector<SaveData>& slots) { limits.Validate(slots); }, nullptr, Files(),
        System(), documents);
}

// False with a null error means that the file does not exist, which AllLoad treats differently
// from a broken file. A failure to build the store is thrown and not placed in error.
bool SaveGame::TryLoadSaveFile(const std::string& path, std::vector<SaveData>& loaded, std::exception_ptr& error) {
    return Store().TryRead(path, loaded, error);
}

std::string SaveGame::KindName(const std::exception& e) {
    // FileError comes first because its KindName is virtual: a SaveBackupException reports its own
    // name here without a test of its own.
    if (const auto* file = dynamic_cast<const engine::FileError*>(&e)) return file->KindName();
    if (dynamic_cast<const InvalidDataError*>(&e)) return InvalidDataError::KindName();
    std::string name = Demangled(typeid(e).name());
    // The class name without its namespaces.
    std::size_t template_ = name.find('<');
    // The search for the last "::" starts at the first '<', so namespaces inside template
    // arguments are ignored: "a::B<c::D>" gives "B<c::D>". Without a '<' the position is npos and
    // the whole name is searched, so "std::out_of_range" gives "out_of_range".
    std::size_t colon = name.rfind("::", template_);
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

std::string SaveGame::FullText(const std::exception& e) {
    std::string text = KindName(e) + ": " + e.what();
    // A failed backup step carries a second error, the one that stopped it; without this line the
    // log would lose the underlying reason.
    if (const auto* backup = dynamic_cast<const SaveBackupException*>(&e))
        text += "\n  caused by: " + backup->CauseMessage();
    return text;
}

namespace {

// Rethrows the stored exception to get at its type. The pointer must not be null, since rethrowing
// a null exception_ptr is undefined; AllLoad tests both of its errors before calling.
std::string TextOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return SaveGame::FullText(e);
    } catch (...) {
        return "unknown error";
    }
}

}  // namespace

// Replaces the slots in memory with what is on disk, trying the primary and then the backup. It
// ends in one of three states: slots loaded, slots empty with writing allowed, or slots empty with
// the guard up.
void SaveGame::AllLoad() {
    try {
        EnsureSlots();
        // Both results of an earlier read are cleared first, so a file that has become readable
        // since then lifts the guard and withdraws the offer of a copy.
        saveWriteBlockedByReadFailure = false;
        restorableCopy.reset();
        std::vector<SaveData> loaded;
        std::exception_ptr primaryError;
        if (TryLoadSaveFile(SavePath(), loaded, primaryError)) {
            saveDatas = std::move(loaded);
            EnsureSlots();
            return;
        }
        std::exception_ptr backupError;
        // Success here leaves the guard down although the primary was unusable, so the next save
        // may write the primary again from the slots read from the backup.
        if (TryLoadSaveFile(BackupSavePath(), loaded, backupError)) {
            saveDatas = std::move(loaded);
            EnsureSlots();
            engine::Log::Warning(kBackupUsed);
            return;
        }
        if (primaryError) engine::Log::Error(kPrimaryBroken + TextOf(primaryError));
        if (backupError) engine::Log::Error(kBackupBroken + TextOf(backupError));
        MarkAllEmpty();
        // The guard depends on a file being there. With neither file present this is a first run
        // and saving must work; with a broken primary and no backup, the guard goes up.
        if (Files().FileExists(SavePath()) || Files().FileExists(BackupSavePath()))
            saveWriteBlockedByReadFailure = true;
        // Runs also when neither main file exists, so a side copy left on its own can still be
        // offered to the player.
        restorableCopy = FindRestorableCopy();
    } catch (const std::exception& e) {
        engine::Log::Error("[SaveGame] AllLoad FAILED:\n" + FullText(e));
        MarkAllEmpty();
        // An exception here, such as a missing game table, says nothing about the state of the
        // files, so the guard goes up even if no save file exists.
        saveWriteBlockedByReadFailure = true;
    }
}

// Reads and validates every side copy in turn and keeps the newest readable one. Copies that fail
// to read are passed over without a log entry, since they are simply not candidates.
std::optional<SaveGame::Copy> SaveGame::FindRestorableCopy() {
    std::optional<Copy> newest;
    std::optional<engine::LocalDateTime> newestTime;
    // Turns a time into a tuple so that comparison runs from the year down to the second; two
    // copies written within the same second count as equal.
    const auto order = [](const engine::LocalDateTime& t) {
        return std::tuple(t.year, t.month, t.day, t.hour, t.minute, t.second);
    };
    try {
        SaveFileStore store = Store();
        for (const std::string& path : store.SideCopies()) {
            std::vector<SaveData> slots;
            std::exception_ptr error;
            if (!store.TryRead(path, slots, error)) continue;
            // The first readable copy is taken whatever its time. After that a copy with a time
            // replaces one without, a later time replaces an earlier one, and equal times keep the
            // earlier name. A copy without a time does not replace one already found.
            std::optional<engine::LocalDateTime> time = Files().ModifiedTime(path);
            // Without a time the first in name order is kept.
            if (newest && (!time || (newestTime && order(*time) <= order(*newestTime)))) continue;
            std::string date = time ? engine::SystemInfo::LocalDateTimeText(*time) : std::string();
            // With no file time, the text stored in the first used slot that has one stands in.
            // The date can still end up empty, and ShowSlots then asks its question without one.
            for (const SaveData& d : slots)
                if (date.empty() && d.exist && d.time) date = *d.time;
            newest = Copy{path, date};
            newestTime = time;
        }
    } catch (const std::exception& e) {
        engine::Log::Warning("[SaveGame] The copies beside the save file cannot be looked at: " + FullText(e));
    }
    // If an exception cut the search short, this is still the best copy found before it.
    return newest;
}

// Makes the offered copy the current save: reads it again, writes it as the primary and then takes
// it into memory. Returns true once the file is written, and false when nothing was offered or a
// step failed.
bool SaveGame::RestoreCopy() {
    if (!restorableCopy) return false;
    // A copy of the path is needed because restorableCopy is reset before the last log line uses
    // it.
    const std::string copy = restorableCopy->path;
    try {
        SaveFileStore store = Store();
        std::vector<SaveData> slots;
        std::exception_ptr error;
        if (!store.TryRead(copy, slots, error)) {
            // Both ways of failing end in the catch below. A null error means that the file has
            // disappeared since the offer was made.
            if (error) std::rethrow_exception(error);
            throw InvalidDataError(kSlotUnreadable);
        }
        // The player chose it: the guard that keeps an unreadable file from
        // being overwritten gives way, and the store keeps that file aside.
        store.Write(slots);
        // Memory changes after the write has succeeded, so a failed restore leaves the slots and
        // the guard as they were.
        saveDatas = std::move(slots);
        EnsureSlots();
        saveWriteBlockedByReadFailure = false;
        restorableCopy.reset();
        engine::Log::Info("[SaveGame] Restored the save file from " + copy);
    } catch (const std::exception& e) {
        engine::Log::Error(kRestoreFailed + FullText(e));
        // The offer lies over the rest of the screen, so it is hidden to let the message in the
        // title be seen. restorableCopy stays set, and the next ShowSlots brings the offer back.
        if (restore) restore->SetActive(false);
        ShowSaveError(kWriteMessage);
        return false;
    }
    // Redraws the slots from the restored data. With restorableCopy now empty, this also hides the
    // offer and puts the normal heading back.
    ShowSlots();
    return true;
}

void SaveGame::CloseRestore() {
    if (restore) restore->SetActive(false);
}

// Writes every slot, since the file is one document. A standard exception during the write becomes
// a log entry, a message in the title and false; callers then undo their own change to saveDatas.
bool SaveGame::TrySaveAll() {
    EnsureSlots();
    // SaveTransaction is not stopped here, because Save lowers the guard before this method is
    // reached. The check holds back writes that do not come from a newly saved game.
    if (saveWriteBlockedByReadFailure) {
        engine::Log::Error(kGuardLog);
        ShowSaveError(kGuardMessage);
        return false;
    }
    try {
        Store().Write(saveDatas);
        // The preferences follow the slots, so they are not touched when the slot file could not
        // be written.
        if (world && world->services) {
            GamePrefs& prefs = world->services->prefs;
            if (world->menuData) prefs.SetInt("finishGuide", world->menuData->finishGuide);
            prefs.Save();
        }
        return true;
    } catch (const std::exception& e) {
        const auto* file = dynamic_cast<const engine::FileError*>(&e);
        char code[16];
        // Eight hexadecimal digits and the terminator fit the buffer. The cast prints a negative
        // code as its bit pattern, so -1 appears as FFFFFFFF; an error that is not a FileError
        // prints as 00000000.
        std::snprintf(code, sizeof(code), "%08X", static_cast<unsigned>(file ? file->Code() : 0));
        engine::Log::Error(std::string("[SaveGame] AllSave FAILED (HResult=0x") + code + "):\n" + FullText(e));
        // A folder known to be unwritable explains the failure better than the general advice, so
        // it is tested first.
        if (std::string folder = ReadOnlyFolder(); !folder.empty())
            ShowSaveError(UnwritableFolder::CannotSave(folder, PlayerLanguage()));
        else
            ShowSaveError(dynamic_cast<const SaveBackupException*>(&e) ? kBackupStepMessage : kWriteMessage);
        return false;
    }
}

// ---------------------------------------------------------------- the game

std::string SaveGame::TimeText() { return engine::SystemInfo::LocalDateTimeText(System().Now()); }

// Changes memory only; TrySaveAll does the writing. An index outside saveDatas throws
// std::out_of_range, which SaveTransaction catches along with the errors from CaptureGame.
void SaveGame::Save(int cell) {
    // Saving a game is the player's explicit choice to start anew, so the guard gives way.
    // SaveTransaction puts it back if the save does not succeed.
    saveWriteBlockedByReadFailure = false;
    SaveData& d = saveDatas.at(static_cast<std::size_t>(cell));
    // Throws when there is no world, which is why the next line can use world without a test.
    CaptureGame(d);
    if (world->sound) world->sound->PlaySkill(kSaveSkillSound);
    d.time = TimeText();
}

// Copies the running game into d and leaves the game unchanged. It does not set the time text,
// which Save adds. An exception can leave d half filled with exist already true, so the caller
// must then discard it, as SaveTransaction does.
void SaveGame::CaptureGame(SaveData& d) const {
    if (!world || !world->datas || !world->menuData || !world->buttomUI || !world->buttomUI->timeScore)
        throw std::logic_error("no running game to capture");
    const MenuData& menu = *world->menuData;
    const Datas& datas = *world->datas;
    ButtomUI& bar = *world->buttomUI;
    const TimeScore& calendar = *bar.timeScore;

    d.exist = true;
    d.hard = menu.hard;
    d.difficulty = menu.difficulty;

    d.ScoreAge = calendar.backAge;
    d.Scoreturn = calendar.turn;
    d.ScoreYear = calendar.year;
    d.ScroeLastTurn = calendar.lastTurn;
    // The era and year are kept as the words on screen, so the slot list shows them later as they
    // read at the time of saving, even if the language has changed.
    d.age = calendar.ageText && calendar.ageText->text ? calendar.ageText->text->text : std::string();
    d.year = calendar.yearText && calendar.yearText->text ? calendar.yearText->text->text : std::string();

    for (const DatasList& list : kDatasLists) Capture(d.*list.slot, datas.*list.live);
    for (const DatasInt& value : kDatasInts) d.*value.slot = datas.*value.live;
    d.poolNumber = datas.poolNumber;

    d.hightLimit = world->hightLimit;
    d.wideLimit = world->wideLimit;
    d.speed = world->speed;
    d.foodCost = world->foodCost;
    // Amounts still on their way to a counter belong to the stock already.
    d.food = world->food + (bar.food ? bar.food->numberWait : 0);
    // A missing counter adds nothing. With 40 in stock and 5 still waiting, 45 is saved.
    d.rock = world->rock + (bar.rock ? bar.rock->numberWait : 0);
    d.culture = world->culture + (bar.culture ? bar.culture->numberWait : 0);

    // The whole board, not only the active region.
    if (!d.blockDatas) d.blockDatas.emplace();
    d.blockDatas->clear();
    for (int y = 0; y < World::kSize; ++y) {
        for (int x = 0; x < World::kSize; ++x) {
            // The first index is the column and the second the row, the same order in which
            // ApplySaveData uses the stored x and y.
            const Block* b = world->blockCells[x][y];
            // A hole in the board stops the capture, because leaving the cell out would make it
            // look like an empty one in the save.
            if (!b) throw std::logic_error("the board has no cell (" + std::to_string(x) + ", " + std::to_string(y) + ")");
            // Empty cells are not recorded. On loading, a cell without a record keeps the state
            // the scene gave it.
            if (b->kind == Empty) continue;
            d.blockDatas->push_back(BlockData{ToNumber(b->kind), b->land, b->level, b->number, b->speed, x, y});
        }
    }

    Capture(d.skillNumbers, bar.skillNumbers);
    Capture(d.heroNumbers, bar.heroNumbers);
    // Without a hero choice the lists are saved as empty ones rather than left missing.
    Capture(d.canPickHeros, world->chooseHero ? world->chooseHero->canPickHeros : std::vector<int>{});
    Capture(d.showedHeros, world->chooseHero ? world->chooseHero->showedHeros : std::vector<int>{});

    d.seed = world->seed;
    // Cleared first so that a game without a generator does not keep the state of whatever the
    // slot held before.
    d.randomState.reset();
    if (world->datas->random) d.randomState = world->datas->random->State();
}

// Saves the game into one slot so that it either reaches the file or leaves the slots in memory
// unchanged. Returns true and closes the screen on success; on failure the screen stays open with
// a message in its title.
bool SaveGame::SaveTransaction(int cell) {
    EnsureSlots();
    if (cell < 0 || cell >= SlotCount) return false;
    // The old slot and the guard are both put aside, because Save overwrites the one and lowers
    // the other before it is known whether the write succeeds.
    SaveData previous = saveDatas[cell];
    bool previousGuard = saveWriteBlockedByReadFailure;
    // The capture starts from a default slot, so no field of the old game can survive in the new
    // one.
    saveDatas[cell] = SaveData{};
    bool saved = false;
    try {
        Save(cell);
        saved = TrySaveAll();
    } catch (const std::exception& e) {
        engine::Log::Error("[SaveGame] Capture failed: " + KindName(e));
        ShowSaveError(kCaptureMessage);
    }
    if (saved) {
        Close();
        engine::Log::Info("[SaveGame] Saved slot: " + std::to_string(cell));
        return true;
    }
    // Without this the screen would show, and the next write would store, a game whose save was
    // reported as failed.
    saveDatas[cell] = std::move(previous);
    saveWriteBlockedByReadFailure = previousGuard;
    return false;
}

// Loads a slot into the scene that is already running. A bad index, a raised guard, an empty slot
// or data that breaks a rule ends in RejectLoad, so no standard exception leaves this method.
void SaveGame::Load(int index) {
    try {
        EnsureSlots();
        if (index < 0 || index >= SlotCount || saveWriteBlockedByReadFailure || !saveDatas[index].exist)
            throw InvalidDataError(kSlotUnreadable);
        // Checks the whole list, not just the chosen slot, so a broken neighbour also refuses the
        // load. It may also add missing zeros to skillCounts, and so comes before the slot is
        // applied.
        DataLimits().Validate(saveDatas);
        ApplyInScene(saveDatas[index]);
    } catch (const std::exception& e) {
        RejectLoad(e);
    }
    // Runs after a refusal too: ApplySaveData raises the flag early, and an exception part of the
    // way through would otherwise leave it up.
    if (world) world->loading = false;
}

// Applies data that does not come from a slot. It goes past the guard and the validation, so the
// caller must pass a snapshot whose coordinates and sizes fit the board.
void SaveGame::LoadSnapshot(const SaveData& sd) {
    try {
        ApplyInScene(sd);
    } catch (const std::exception& e) {
        RejectLoad(e);
    }
    if (world) world->loading = false;
}

// Makes its checks before anything changes, so data from an era the scene does not cover is
// refused with the running game still intact.
void SaveGame::ApplyInScene(const SaveData& sd) {
    if (!world || !world->buttomUI || !world->buttomUI->timeScore || !world->datas)
        throw InvalidDataError(kEraOutOfScene);
    const TimeScore& calendar = *world->buttomUI->timeScore;
    // A negative era turns into a huge unsigned number, so the range checks below refuse -1 as
    // well as values that are too large.
    const std::size_t era = static_cast<std::size_t>(sd.ScoreAge);
    if (era >= calendar.ageturns.size() || era >= calendar.audioClips.size() || era >= world->pictures.size() ||
        era >= world->datas->ages.size())
        throw InvalidDataError(kEraOutOfScene);
    ApplySaveData(sd);
}

// Gives up on a load and returns to the menu. The menu data is set back to a new game first, so
// the number of the refused slot does not linger there.
void SaveGame::RejectLoad(const std::exception& e) {
    engine::Log::Error("[SaveGame] Load rejected: " + KindName(e));
    if (world && world->menuData) world->menuData->loading = MenuData::kNewGame;
    if (engine::Engine* engine = GetEngine()) engine->LoadScene("Menu");
}

// Overwrites the running game with sd. The world, its data holder, menu data, bar and calendar
// must exist and the era must be in range. The order matters: values first, then free cells, then
// occupied cells, then the refresh calls, and the random generator last.
void SaveGame::ApplySaveData(const SaveData& sd) {
    World& w = *world;
    Datas& datas = *w.datas;
    ButtomUI& bar = *w.buttomUI;
    TimeScore& calendar = *bar.timeScore;

    w.menuData->hard = sd.hard;
    w.menuData->difficulty = sd.difficulty;
    w.loading = true;

    calendar.backAge = sd.ScoreAge;
    calendar.turn = sd.Scoreturn;
    calendar.year = sd.ScoreYear;
    calendar.lastTurn = sd.ScroeLastTurn;
    calendar.UpdateTime();

    for (const DatasList& list : kDatasLists) Refill(datas.*list.live, sd.*list.slot);
    for (const DatasInt& value : kDatasInts) datas.*value.live = sd.*value.slot;
    // Must follow the refilling of the pool, whose size is the upper bound. The end position
    // itself is allowed: with 30 entries, 30 stays 30, 31 becomes 30 and -1 becomes 0. An empty
    // pool gives 0.
    datas.poolNumber = std::clamp(sd.poolNumber, 0, static_cast<int>(datas.pool.size()));

    w.hightLimit = sd.hightLimit;
    w.wideLimit = sd.wideLimit;
    w.speed = sd.speed;
    w.food = sd.food;
    w.rock = sd.rock;
    w.culture = sd.culture;
    w.foodCost = sd.foodCost;

    // A region larger than the scene's first one brings its cells into play.
    for (int y = 0; y < w.hightLimit; ++y) {
        // hightLimit counts rows and wideLimit columns, and neither may exceed the board's side. A
        // region 10 wide and 5 high visits 50 cells; the search below keeps those already listed
        // from being added twice.
        for (int x = 0; x < w.wideLimit; ++x) {
            Block* cell = w.blockCells[x][y];
            if (cell && std::find(w.freeBlocks.begin(), w.freeBlocks.end(), cell) == w.freeBlocks.end())
                w.freeBlocks.push_back(cell);
        }
    }
    if (sd.blockDatas) {
        for (const std::optional<BlockData>& record : *sd.blockDatas) {
            if (!record) continue;
            // The stored coordinates index the board directly, so they must already lie within it.
            Block* cell = w.blockCells[record->x][record->y];
            if (!cell) continue;
            cell->kind = ToBlockKind(record->kind);
            cell->land = record->land;
            cell->level = record->level;
            cell->number = record->number;
            cell->x = record->x;
            cell->y = record->y;
            cell->speed = record->speed;
            // Called when the cell holds the complete record, so the refresh does not see a mix of
            // old and new values.
            cell->FreshBlock(false);
            // An occupied cell may not stay in the free list. This has to come after the loop
            // above, which would otherwise add the cell again.
            w.freeBlocks.erase(std::remove(w.freeBlocks.begin(), w.freeBlocks.end(), cell), w.freeBlocks.end());
        }
    }

    Refill(bar.skillNumbers, sd.skillNumbers);
    Refill(bar.heroNumbers, sd.heroNumbers);
    // A scene without a hero choice ignores the two saved hero lists.
    if (w.chooseHero) {
        Refill(w.chooseHero->showedHeros, sd.showedHeros);
        Refill(w.chooseHero->canPickHeros, sd.canPickHeros);
    }
    // The refresh calls wait until the stock, board, skills and heroes all hold their loaded
    // values.
    bar.UpdateSkill();
    bar.UpdateHero();
    bar.AllChange();

    calendar.PlayMusic(calendar.backAge);
    calendar.ShowBackground(calendar.backAge);

    // Brings in the land that the era has already opened: era 2 shows lands[1], and era 3 or later
    // shows lands[1] to lands[3]. Earlier eras change nothing here, and lists that are too short
    // are tolerated.
    if (calendar.backAge >= kWideBoardEra && w.lands.size() > 1 && w.lands[1]) w.lands[1]->SetActive(true);
    if (calendar.backAge >= kFullBoardEra)
        for (std::size_t q = 2; q < 4 && q < w.lands.size(); ++q)
            if (w.lands[q]) w.lands[q]->SetActive(true);
    if (w.board) {
        if (calendar.backAge == kWideBoardEra)
            w.board->anchoredPosition = engine::Vec2(TimeScore::kWideBoardX, TimeScore::kWideBoardY);
        else if (calendar.backAge >= kFullBoardEra)
            w.board->anchoredPosition = engine::Vec2(TimeScore::kWideBoardX, TimeScore::kFullBoardY);
    }
    // Comes last so that random draws made while the game was being restored cannot shift the
    // sequence with which it continues.
    ContinueRandom(sd);
    w.loading = false;
}

void SaveGame::ContinueRandom(const SaveData& sd) {
    World& w = *world;
    // A save made before seeds were kept continues from a seed of its own, as a new game would.
    w.seed = sd.seed;
    // A new seed is drawn only when the save has none. Without an engine the seed stays missing.
    if (!w.seed && GetEngine()) w.seed = GetEngine()->seeds().Next();
    // The world's seed is set before this test, so it is restored even when there is no generator.
    // A saved state takes precedence over the seed, because it resumes in mid-sequence while the
    // seed starts from the beginning. With neither, the generator is left as it is.
    engine::Random* random = w.datas->random;
    if (!random) return;
    // The loaded game draws on exactly as the saved one would have.
    if (sd.randomState)
        random->Seed(*sd.randomState);
    else if (w.seed)
        random->Seed(*w.seed);
}

// ---------------------------------------------------------------- the slot screen

namespace {

using engine::Vec2;

// Above the board, the bar, the pointer follower and the hero choice; below
// the game-over screen.
constexpr int kSortOrder = 20;
const engine::Color kTitleColour = palette::kTitleOnDark;
const engine::Color kTextColour = palette::kTextOnDark;
const engine::Color kDimColour = palette::kDimOnDark;
const engine::Color kHeroColour = engine::Color::Hex(0xff8f6b);
// The window as drawn (Pictures/Panels/panel_saves), its ribbon taller than
// the other windows' so that a message in the title reads at 1280 x 720.
const Vec2 kPanelSize{1560, 960};
constexpr float kRibbon = 72;
constexpr int kTitleSize = 48;
// The three slots (Pictures/Panels/slot_row) one under the other, slot 0 on top.
constexpr float kCellWidth = 1400;
constexpr float kCellHeight = 208;
constexpr float kFirstCellY = 205;  // the three rows midway between the ribbon and the foot
// Distance between row centres, which puts the rows at 205, -27 and -259. With a height of 208,
// that leaves 24 units between neighbours.
constexpr float kCellGap = 232;
constexpr int kMiniSide = World::kSize;
constexpr float kMiniTile = 14.4f;  // 10 tiles and their gaps fill 160 units
// Ten tiles span 9 x 16 + 14.4 = 158.4 units, which leaves 2.8 on either side of the 164-unit
// miniature.
constexpr float kMiniStep = 16;
constexpr float kMiniSideUnits = 164;  // inside the well's rim
constexpr float kWellSide = 184;  // inside the row's gilded line
const Vec2 kDeleteSize{170, 76};

// Adds an empty label on one line, whose text is set later. Long words shrink from fontSize down
// to 18; a font size already below 18 is its own minimum and does not shrink.
engine::Node* Label(engine::Node& parent, const std::string& name, Vec2 at, Vec2 size, int fontSize,
                    engine::Color colour, engine::TextAlign align = engine::TextAlign::MiddleLeft) {
    engine::Node* n = parent.Add<engine::Node>(name);
    n->SetCentered(at, size);
    engine::Text& t = n->AddText("", fontSize, colour);
    t.alignment = align;
    t.wrap = false;
    t.bestFit = true;
    t.minSize = std::min(fontSize, 18);
    t.maxSize = fontSize;
    return n;
}

// Builds one slot row and appends it to saveCells. Rows must be made in ascending order starting
// from 0, because ShowCell uses the slot number as the index into that list.
SaveCell* MakeCell(engine::Node& panel, SaveGame& saves, int number) {
    SaveCell* cell = panel.Add<SaveCell>("SaveCell" + std::to_string(number));
    cell->SetCentered({0, kFirstCellY - kCellGap * number}, {kCellWidth, kCellHeight});
    cell->AddImage("Pictures/Panels/slot_row");
    cell->AddButton([cell] { cell->SaveOrLoad(); });
    cell->saveGame = &saves;
    cell->number = number;

    // The highlight: a bright gold rim over the slot's own.
    engine::Node* outline = cell->Add<engine::Node>("Outline");
    outline->SetStretch();
    // Takes no pointer hits, so the rim does not come between the pointer and the row's button.
    // The well, miniature and tiles do the same.
    outline->AddImage("Pictures/Panels/slot_row_lit").raycastTarget = false;
    outline->SetActive(false);
    cell->outline = outline;

    // The miniature lies in a well that an empty slot shows empty.
    const Vec2 miniAt{-kCellWidth / 2 + 24 + kWellSide / 2, 0};
    // The centre works out at -700 + 24 + 92 = -584, so the well begins 24 units in from the row's
    // left edge.
    engine::Node* well = cell->Add<engine::Node>("Well");
    well->SetCentered(miniAt, {kWellSide, kWellSide});
    well->AddImage("Pictures/Panels/slot_frame").raycastTarget = false;
    engine::Node* mini = cell->Add<engine::Node>("Miniature");
    mini->SetCentered(miniAt, {kMiniSideUnits, kMiniSideUnits});
    mini->AddImage("", engine::Color::Hex(0x0d0905)).raycastTarget = false;
    for (int y = 0; y < kMiniSide; ++y) {
        for (int x = 0; x < kMiniSide; ++x) {
            engine::Node* tile = mini->Add<engine::Node>("Tile_" + std::to_string(x) + "_" + std::to_string(y));
            // Centres run from -72 to 72, and tile (3, 2) sits at (-24, -40). The 4.5 is half of
            // nine steps and fits a side of ten tiles, so a change of the board's size has to
            // change it too.
            tile->SetCentered({(x - 4.5f) * kMiniStep, (y - 4.5f) * kMiniStep}, {kMiniTile, kMiniTile});
            tile->AddImage("").raycastTarget = false;
            // Tiles are stored row by row, so tile (x, y) has the index y * 10 + x; (3, 2) is
            // number 23.
            cell->tiles.push_back(tile);
        }
    }
    mini->SetActive(false);
    cell->miniature = mini;

    // The text starts here, at -460. A label is placed by its centre, so the first column's 440
    // units are centred at left + 220 and end at -20.
    const float left = -kCellWidth / 2 + 240;
    cell->age = Label(*cell, "Age", {left + 220, 56}, {440, 60}, 46, kTitleColour);
    cell->year = Label(*cell, "Year", {left + 220, 0}, {440, 48}, 38, kTextColour);
    cell->time = Label(*cell, "Time", {left + 220, -52}, {440, 44}, 30, kDimColour);
    // The middle column stops short of the delete button.
    cell->hard = Label(*cell, "Hard", {left + 710, 56}, {480, 56}, 40, kHeroColour);
    cell->difficulty = Label(*cell, "Difficulty", {left + 710, 0}, {480, 50}, 40, kTextColour);
    cell->summary = Label(*cell, "Summary", {left + 710, -52}, {480, 44}, 30, kDimColour);
    // The figures' words run longer in some languages than the box.
    cell->summary->text->minSize = 14;
    // What an empty slot says instead, where its era would stand.
    cell->empty = Label(*cell, "Empty", {left + 465, 0}, {930, 60}, 46, kDimColour);
    // Spans 505 to 675, while the middle column ends at 490, which leaves 15 units between them.
    cell->deleteButton = PanelStyle::TextButton(*cell, "Delete", {kCellWidth / 2 - 110, 0}, kDeleteSize,
                                                [cell] { cell->Delete(); }, 30);
    cell->seed = SeedText::Build(*cell, {kCellWidth / 2 - 110, 66}, 230);
    saves.saveCells.push_back(cell);
    return cell;
}

}  // namespace

// Builds the whole screen once, hidden and without slot texts, and registers it as world.saveGame.
// Open shows it, and ShowSlots fills in the words, so they follow the language in use at that
// time.
SaveGame* SaveGame::Create(engine::Node& parent, World& world) {
    SaveGame* saves = parent.Add<SaveGame>("SaveGame");
    saves->world = &world;
    saves->AddCanvas(kSortOrder);
    engine::Node* screen = saves->Add<engine::Node>("Screen");
    screen->SetStretch();
    // The veil takes every press and hover, so nothing behind it is dragged or lit.
    PanelStyle::Veil(*screen);
    engine::Node* panel = PanelStyle::Window(*screen, "Panel", {0, 0}, kPanelSize, "Pictures/Panels/panel_saves");
    engine::Node* title = PanelStyle::RibbonTitle(*panel, {0, 0}, kPanelSize, kTitleSize, kRibbon);
    for (int i = 0; i < SlotCount; ++i) MakeCell(*panel, *saves, i);
    PanelStyle::CloseBadge(*panel, {0, 0}, kPanelSize, [saves] { saves->Close(); });

    engine::Node* sure = screen->Add<engine::Node>("Sure");
    sure->SetStretch();
    sure->AddImage("", engine::Color(0, 0, 0, 0.5f));
    engine::Node* box = PanelStyle::Window(*sure, "Box", {0, 0}, {760, 380}, "Pictures/Panels/panel_small");
    saves->ifSure = Label(*box, "Question", {0, 70}, {680, 100}, 52, kTitleColour, engine::TextAlign::MiddleCenter);
    engine::Node* yes = PanelStyle::TextButton(*box, "Yes", {-170, -90}, {240, 84}, [saves] { saves->SureDelete(); });
    engine::Node* no = PanelStyle::TextButton(*box, "No", {170, -90}, {240, 84}, [saves] { saves->CloseSure(); });
    // The label nodes are kept so that ShowSlots can set their words in the current language.
    saves->yesSure = yes->Find("Text");
    saves->noSure = no->Find("Text");
    sure->SetActive(false);

    // The offer of a copy, over everything else on the screen.
    engine::Node* restore = screen->Add<engine::Node>("Restore");
    restore->SetStretch();
    restore->AddImage("", engine::Color(0, 0, 0, 0.5f));
    engine::Node* restoreBox = PanelStyle::Window(*restore, "Box", {0, 0}, {1000, 380}, "Pictures/Panels/panel_small");
    saves->restoreQuestion =
        Label(*restoreBox, "Question", {0, 70}, {920, 100}, 44, kTitleColour, engine::TextAlign::MiddleCenter);
    // ShowSlots finds these labels through the paths "Box/Yes/Text" and "Box/No/Text", so the node
    // names here must stay in step with it.
    PanelStyle::TextButton(*restoreBox, "Yes", {-170, -90}, {240, 84}, [saves] { saves->RestoreCopy(); });
    PanelStyle::TextButton(*restoreBox, "No", {170, -90}, {240, 84}, [saves] { saves->CloseRestore(); });
    restore->SetActive(false);
    saves->restore = restore;

    screen->SetActive(false);
    saves->screen = screen;
    saves->title = title;
    saves->sure = sure;
    world.saveGame = saves;
    return saves;
}

// Shows the screen for saving when ifsave is true, otherwise for loading. The mode has to be set
// before ShowSlots, which reads it for the heading. The file is read again on each opening, so the
// slots shown are those on disk.
void SaveGame::Open(bool ifsave) {
    if (screen) screen->SetActive(true);
    save = ifsave;
    opened += 1;
    EnsureSlots();
    AllLoad();
    ShowSlots();
    if (world) world->openMenu = screen;
}

// Sets every word on the screen from the current slots and language. The order decides what the
// title says: first the heading, then the guard message over it, and last, when saving, the notice
// about an unwritable folder, which wins over both.
void SaveGame::ShowSlots() {
    const bool ifsave = save;
    Language language = PlayerLanguage();
    SetLabel(title, ifsave ? Tr(language, "Save Game") : TrC(language, "save screen", "Load Game"));
    SetLabel(ifSure, Tr(language, "Sure to Delete?"));
    SetLabel(yesSure, TrC(language, "confirm delete", "Yes"));
    SetLabel(noSure, TrC(language, "confirm delete", "No"));
    for (SaveCell* cell : saveCells) {
        // The button's label is a child named "Text"; a missing button leads to a null node, which
        // SetLabel ignores.
        SetLabel(cell->deleteButton ? cell->deleteButton->Find("Text") : nullptr, Tr(language, "Delete"));
        SetLabel(cell->empty, Tr(language, "Empty"));
    }
    for (int i = 0; i < SlotCount; ++i) ShowCell(i);
    if (saveWriteBlockedByReadFailure) ShowSaveError(kOpenGuardMessage);
    if (restore) {
        restore->SetActive(restorableCopy.has_value());
        if (restorableCopy) {
            const std::string& date = restorableCopy->date;
            SetLabel(restoreQuestion, date.empty() ? Tr(language, "Restore from the copy?")
                                                   : Fill(Tr(language, "Restore from the copy of {0}?"), {date}));
            SetLabel(restore->Find("Box/Yes/Text"), Tr(language, "Restore"));
            SetLabel(restore->Find("Box/No/Text"), Tr(language, "Not now"));
        }
    }
    // Before the player picks a slot: this run keeps nothing, and why.
    if (std::string folder = ReadOnlyFolder(); ifsave && !folder.empty())
        ShowSaveError(UnwritableFolder::CannotSave(folder, PlayerLanguage()));
}

// Redraws one row from its slot, and does nothing when the number has no slot or no row was built
// for it.
void SaveGame::ShowCell(int cell) {
    EnsureSlots();
    if (cell < 0 || cell >= SlotCount || cell >= static_cast<int>(saveCells.size())) return;
    SaveCell& c = *saveCells[cell];
    const SaveData& d = saveDatas[cell];
    Language language = PlayerLanguage();
    // An empty slot says so and offers nothing to delete.
    if (c.empty) c.empty->SetActive(!d.exist);
    if (c.deleteButton) c.deleteButton->SetActive(d.exist);
    if (!d.exist) {
        // The old words are blanked because an emptied slot still holds its former texts; exist
        // alone says that they no longer count.
        for (engine::Node* label : {c.age, c.year, c.time, c.hard, c.difficulty, c.summary}) SetLabel(label, "");
    } else {
        SetLabel(c.age, d.age.value_or(""));
        SetLabel(c.year, d.year.value_or(""));
        SetLabel(c.time, d.time.value_or(""));
        SetLabel(c.hard, d.hard != 0 ? Tr(language, "Hero Mode") : "");
        SetLabel(c.difficulty, SaveCell::DifficultyLabel(d.difficulty, language));
    }
    SeedText::Show(c.seed, d.exist ? d.seed : std::nullopt, language);
    // Called for empty slots too, so that a miniature drawn earlier can be updated when its slot
    // is emptied.
    c.ShowMiniature(d, language);
}

// Handles a press on a row. In save mode the result of the transaction is not needed, since it
// shows its own errors and closes the screen itself. In load mode the slot number is left in the
// menu data and the game scene is started; the slot is not applied here.
void SaveGame::SaveOrLoad(int cell) {
    EnsureSlots();
    if (cell < 0 || cell >= SlotCount) return;
    if (save) {
        SaveTransaction(cell);
        return;
    }
    if (!saveDatas[cell].exist) return;
    if (world && world->menuData) world->menuData->loading = cell;
    if (engine::Engine* engine = GetEngine()) engine->LoadScene("SampleScene");
}

// Only asks the question and remembers the slot in nowCell; nothing is removed until SureDelete
// runs.
void SaveGame::Delete(int cell) {
    EnsureSlots();
    if (cell < 0 || cell >= SlotCount || !saveDatas[cell].exist) return;
    if (sure) sure->SetActive(true);
    nowCell = cell;
}

void SaveGame::SureDelete() {
    EnsureSlots();
    if (nowCell < 0 || nowCell >= SlotCount) return;
    // Deleting lowers the flag and leaves the contents in place, so undoing it after a failed
    // write takes no more than raising the flag again.
    saveDatas[nowCell].exist = false;
    if (!TrySaveAll()) {
        saveDatas[nowCell].exist = true;
        if (sure) sure->SetActive(false);
        return;
    }
    ShowCell(nowCell);
    if (sure) sure->SetActive(false);
    if (world && world->sound) world->sound->PlaySound(world->sound->delect);
}

void SaveGame::CloseSure() {
    if (sure) sure->SetActive(false);
}

// Hides the screen and tells the world that no menu is open. The slots stay in memory until the
// next opening reads the file again.
void SaveGame::Close() {
    if (world) world->openMenu = nullptr;
    if (screen) screen->SetActive(false);
}

// The message must be one of the N_ keys. A text that is already translated or filled in goes to
// the std::string overload.
void SaveGame::ShowSaveError(const char* message) { ShowSaveError(Tr(PlayerLanguage(), message)); }

// Uses the title as the message line, so the heading is replaced until ShowSlots runs again.
// Without a title the message is dropped.
void SaveGame::ShowSaveError(const std::string& shown) {
    if (!title || !title->text) return;
    engine::Text& t = *title->text;
    // Lets a long message wrap and shrink between the title's own size and 18. The minimum is
    // capped by the font size so that it cannot exceed the maximum.
    t.maxSize = t.fontSize;
    t.minSize = std::min(t.fontSize, kMessageMinSize);
    t.bestFit = true;
    t.wrap = true;
    t.text = shown;
}

// ---------------------------------------------------------------- dumps

nlohmann::json SaveGame::DumpState() const {
    // Dumps the slots and the rows separately, so that a difference between the data and what the
    // screen shows can be seen.
    nlohmann::json slots = nlohmann::json::array();
    for (const SaveData& d : saveDatas) {
        slots.push_back({{"exist", d.exist},
                         {"hard", d.hard},
                         {"difficulty", d.difficulty},
                         {"age", d.age.value_or("")},
                         {"year", d.year.value_or("")},
                         {"time", d.time.value_or("")},
                         {"seed", d.seed ? nlohmann::json(*d.seed) : nlohmann::json()}});
    }
    nlohmann::json cells = nlohmann::json::array();
    for (const SaveCell* c : saveCells) {
        // A missing node or text reads as an empty string, so a partly built row can still be
        // dumped.
        auto label = [](const engine::Node* n) { return n && n->text ? n->text->text : std::string(); };
        cells.push_back({{"age", label(c->age)},
                         {"year", label(c->year)},
                         {"time", label(c->time)},
                         {"hard", label(c->hard)},
                         {"difficulty", label(c->difficulty)},
                         {"empty", c->empty && c->empty->ActiveSelf() ? label(c->empty) : std::string()},
                         {"delete", c->deleteButton && c->deleteButton->ActiveSelf()},
                         {"seed", label(c->seed)},
                         {"highlighted", c->outline && c->outline->ActiveSelf()},
                         {"miniature", c->miniature && c->miniature->ActiveSelf()}});
    }
    // The copy is given by file name alone. When its path has no '/', rfind returns npos, adding 1
    // wraps to 0, and the whole string is used.
    return {{"open", screen && screen->ActiveSelf()},
            {"save", save},
            {"opened", opened},
            {"title", title && title->text ? title->text->text : std::string()},
            {"sure", sure && sure->ActiveSelf()},
            {"nowCell", nowCell},
            {"writeBlocked", saveWriteBlockedByReadFailure},
            {"restore",
             {{"shown", restore && restore->ActiveSelf()},
              {"question", restoreQuestion && restoreQuestion->text ? restoreQuestion->text->text : std::string()},
              {"copy", restorableCopy ? restorableCopy->path.substr(restorableCopy->path.rfind('/') + 1) : std::string()}}},
            {"slots", slots},
            {"cells", cells}};
}

}  // namespace game
