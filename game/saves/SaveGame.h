#pragma once
// The save controller, one in each scene (menu and battle). It keeps the
// three slot records in memory, reads them from the save file whenever a
// scene wakes and whenever the slot screen opens, captures the running game
// into a slot, writes all three through the durable store and applies a slot
// to a freshly started battle scene. Once the file exists but cannot be read,
// every write but an explicit save by the player is refused until such a
// save succeeds, so an unreadable file is never overwritten behind the
// player's back. It also drives the slot screen: save mode through the save
// skill, load mode from the menu, delete with a confirmation, and, when
// neither the file nor its backup can be read but a copy left beside them by
// an earlier write can, the offer to restore the newest such copy.
//
// The slot records (SaveData, BlockData) live beside the store in SaveData.h.
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Node.h"
#include "game/data/SaveData.h"
#include "game/saves/SaveFileStore.h"
#include "game/settings/Language.h"

namespace engine {
class FileSystem;
class Resources;
class SystemServices;
}  // namespace engine

namespace game {

class SaveCell;
class World;

class SaveGame : public engine::Node {
public:
    static constexpr int SlotCount = 3;
    static constexpr const char* SaveFileName = "save.json";

    explicit SaveGame(std::string name = "SaveGame");
    ~SaveGame() override;

    // --- screen fields ---
    std::vector<SaveCell*> saveCells;  // slot 0 first
    engine::Node* title = nullptr;     // also where messages appear
    engine::Node* ifSure = nullptr;
    engine::Node* yesSure = nullptr;
    engine::Node* noSure = nullptr;
    engine::Node* sure = nullptr;      // the delete confirmation panel
    engine::Node* restore = nullptr;   // the offer to restore a copy
    engine::Node* restoreQuestion = nullptr;
    SaveCell* showingSaveCell = nullptr;
    bool save = false;                 // true in save mode, false in load mode
    int nowCell = -1;                  // the slot awaiting delete confirmation

    // --- data fields ---
    std::vector<SaveData> saveDatas;  // exactly three normalized records once any operation ran
    World* world = nullptr;
    engine::Node* mainMenu = nullptr;  // the menu controller, in the menu scene
    bool saveWriteBlockedByReadFailure = false;
    // A copy beside the save file that reads well, and the date it was written ("" when unknown).
    struct Copy {
        std::string path;
        std::string date;
    };
    // The newest readable copy, found when neither the file nor its backup could be read.
    std::optional<Copy> restorableCopy;
    std::optional<SaveDataLimits> dataLimits;
    // Where the raw tables are read from; unset, the engine's resources.
    const engine::Resources* resources = nullptr;

    engine::Node* screen = nullptr;  // the whole screen, hidden until Open
    int opened = 0;                  // times opened in this scene (dumps)
    // The file calls and the clock; tests hand in models that fail or crash.
    engine::FileSystem* files = nullptr;
    engine::SystemServices* system = nullptr;

    // Builds the hidden slot screen on its own surface under parent and wires
    // it into world (which may be the menu scene's).
    static SaveGame* Create(engine::Node& parent, World& world);

    // --- slot bookkeeping ---
    // Exactly three records, none with a missing list.
    void EnsureSlots();
    // Every missing list becomes an empty one.
    static void NormalizeSaveData(SaveData& d);
    // All three slots read as empty; their contents stay in memory.
    void MarkAllEmpty();

    // --- the file ---
    std::string SavePath() const;
    std::string BackupSavePath() const;
    // A fresh store on SavePath validating against the tables.
    SaveFileStore Store();
    bool TryLoadSaveFile(const std::string& path, std::vector<SaveData>& loaded, std::exception_ptr& error);
    // Reads the file (or its backup) into saveDatas; sets or clears the write
    // guard; without either, looks for a copy to offer.
    void AllLoad();
    // The newest copy beside the save file that reads well, or nothing.
    std::optional<Copy> FindRestorableCopy();
    // The offer's yes: the copy's slots become the save file through the
    // store's durable write (an unreadable file is kept aside); true when done,
    // else a message in the title.
    bool RestoreCopy();
    // Writes all three slots; true on success, else a message in the title.
    bool TrySaveAll();
    void AllSave() { TrySaveAll(); }

    // --- the game ---
    // Captures the running battle into slot cell; lifts the write guard.
    void Save(int cell);
    // The running battle as a slot records it (all but the time of saving);
    // throws when the scene holds no game.
    void CaptureGame(SaveData& d) const;
    // The slot screen's save: a fresh record captured and written; the old
    // record and the guard come back when anything fails. True when saved.
    bool SaveTransaction(int cell);
    // Applies slot index to the battle scene just started; a slot that
    // cannot be applied sends the player back to "Menu". Never throws.
    void Load(int index);
    // A state kept in memory (a move taken back) applied to the battle scene
    // just started, as Load applies a slot. Never throws.
    void LoadSnapshot(const SaveData& sd);
    // The restore itself, onto a freshly started battle scene.
    void ApplySaveData(const SaveData& sd);
    // The loaded game's seed, and its random source where the save left it;
    // a save without them gets the run's next seed and starts from it.
    void ContinueRandom(const SaveData& sd);

    // The validation limits, built from the raw tables on first use and kept.
    const SaveDataLimits& DataLimits();
    // Rows of the raw table "Json/" + name; throws when it is missing or not a list.
    static int TableCount(const engine::Resources& resources, const std::string& name);

    // --- the slot screen ---
    // Shows the screen in save mode (ifsave) or load mode with the slots read anew.
    void Open(bool ifsave);
    void ShowCell(int cell);
    // A press on a cell: save into it, or load it.
    void SaveOrLoad(int cell);
    // A cell's delete button: asks first; an empty slot cannot be deleted.
    void Delete(int cell);
    void SureDelete();
    void CloseSure();
    // The offer's no: the slots stay as they are; the copy is kept.
    void CloseRestore();
    // Hides the screen; no panel is open any more.
    void Close();
    // The message in the title, in the player's language, shrunk to fit.
    void ShowSaveError(const char* message);
    // A message already in the player's language, the same way.
    void ShowSaveError(const std::string& shown);

    // The local date and time as the slot's "time" text, in the player's
    // date-and-time form (LC_TIME).
    std::string TimeText();
    // Short name of an error's kind and its full text, for the log.
    static std::string KindName(const std::exception& e);
    static std::string FullText(const std::exception& e);

    // Screen and slots for the headless driver's dumps.
    nlohmann::json DumpState() const;

private:
    // ApplySaveData once the scene is known to hold the state's era; throws otherwise.
    void ApplyInScene(const SaveData& sd);
    // A state that cannot be applied: logged, and the player is back in the menu.
    void RejectLoad(const std::exception& e);
    // Labels, cells, the guard's message and the offer, in the player's language.
    void ShowSlots();
    Language PlayerLanguage() const;
    // The run's folder that cannot be written, or "".
    std::string ReadOnlyFolder() const;
    engine::FileSystem& Files() const;
    engine::SystemServices& System() const;
};

}  // namespace game
