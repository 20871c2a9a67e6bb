#pragma once
// The save file: reads the three-slot JSON document from any path and writes
// it durably. A write puts the new content in a temporary file flushed to the
// device, keeps a durable copy of the current primary aside, atomically puts
// the new file in the primary's place, and turns the copy of a readable old
// primary into the backup; at every instant a complete primary or backup
// exists. The store knows nothing of the game: a validation callback decides
// what a list of slots may hold. It logs nothing; every failure is raised.
//
// Companions: SaveBackupException (the new primary is in place, the backup
// step failed) and SaveDataLimits (the validation rules, sized by the tables).
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/files/FileError.h"
#include "engine/files/FileSystem.h"
#include "engine/files/SystemServices.h"
#include "game/data/SaveData.h"
#include "game/data/SaveDocumentCache.h"

namespace game {

// Decides whether a list of save slots may be loaded or written, against the
// sizes of the four game tables; the first broken rule raises an
// InvalidDataError with its message. Completes each game slot's skillCounts.
class SaveDataLimits {
public:
    // Throws InvalidDataError when any count is 0 or less.
    SaveDataLimits(int ages, int technologies, int skills, int heroes);

    const int Ages;
    const int Technologies;
    const int Skills;
    const int Heroes;

    // Returns when the slots are acceptable, else raises the first failing
    // rule's error. May append zeros to a slot's skillCounts.
    void Validate(std::vector<SaveData>& slots) const;
    // Every id in [0, count); name + "列表缺失。" when ids is missing.
    static void CheckIds(const IntList& ids, int count, const char* name);
    // Raises InvalidDataError(message) when condition is false.
    static void Require(bool condition, const std::string& message);
    static void Require(bool condition, const char* message);
};

// An I/O error raised by a write whose new primary is in place but whose
// backup update failed; the old primary survives under RetainedPath().
class SaveBackupException : public engine::FileError {
public:
    // retainedPath: where the old primary now is; inner: what stopped the step.
    SaveBackupException(const std::string& retainedPath, const engine::FileError& inner);

    const std::string& RetainedPath() const { return retainedPath_; }
    // The error that stopped the backup step.
    std::exception_ptr Cause() const { return cause_; }
    const std::string& CauseMessage() const { return causeMessage_; }
    const char* KindName() const override { return "SaveBackupException"; }

private:
    std::string retainedPath_;
    std::exception_ptr cause_;
    std::string causeMessage_;
};

class SaveFileStore {
public:
    using Validator = std::function<void(std::vector<SaveData>&)>;
    using Replacer = std::function<void(const std::string& source, const std::string& destination)>;

    static constexpr int FormatVersion = 1;
    static constexpr int SlotCount = 3;
    // Deepest nesting a document may have; a save nests five deep
    // (document, items, slot, blockDatas, cell), so this leaves ample room.
    static constexpr int MaxDepth = 16;
    // Largest document read: a full save is well under 1 MiB.
    static constexpr std::size_t MaxDocumentBytes = 16u * 1024 * 1024;

    // Throws std::invalid_argument("validate") when validate is empty; an
    // empty replace means ReplaceFile on the given file system. documents
    // (the run's, in GameServices) must outlive the store; without one the
    // store keeps its own.
    SaveFileStore(std::string path, Validator validate, Replacer replace = nullptr,
                  engine::FileSystem& files = engine::FileSystem::Native(),
                  engine::SystemServices& system = engine::SystemServices::Native(),
                  SaveDocumentCache* documents = nullptr);

    std::string path;
    Validator validate;
    Replacer replace;

    // Reads a file of this format. False with no error when it does not
    // exist; false with the error when it cannot be read, parsed or
    // validated; true with three slots otherwise.
    bool TryRead(const std::string& filePath, std::vector<SaveData>& slots,
                 std::exception_ptr& error);
    // Parses, completes to three slots and validates a document. Parse
    // failures raise the JSON reader's own error.
    std::vector<SaveData> Deserialize(const std::string& json);
    // The document text for slots (object form, two-space indent, UTF-8).
    static std::string Serialize(const std::vector<SaveData>& slots);
    // Validates slots (completing them in place) and writes them durably to
    // path. Returns only once the new primary is on the storage device.
    void Write(std::vector<SaveData>& slots);

    // The copies that writes leave beside the primary (".previous-", ".replaced-",
    // ".bak.replaced-" and ".invalid-" followed by an identifier), as paths in
    // name order; none when the folder cannot be listed.
    std::vector<std::string> SideCopies();

    // A new file at destination with source's content, on the device before
    // returning: a hard link where the file system has them, else a copy.
    static void CopyDurably(engine::FileSystem& files, const std::string& source,
                            const std::string& destination);
    // replace(source, destination), retried on Windows sharing violations.
    void ReplaceWithRetry(const std::string& source, const std::string& destination);
    // Puts source in place of the existing destination through
    // replace-with-backup, then removes the momentary side file.
    static void ReplaceFile(engine::FileSystem& files, engine::SystemServices& system,
                            const std::string& source, const std::string& destination);

private:
    // TryRead(filePath) succeeds; a primary this process wrote is not parsed again.
    bool IsReadable(const std::string& filePath);
    // After a write that completed: removes side copies left by killed or
    // failed writes whose content is safe elsewhere. backupUpdated: the
    // backup was just renewed, so older readable copies are superseded.
    // keep: the copy this write leaves on purpose. Never fails the write.
    void RemoveSideCopies(const std::string& directory, bool backupUpdated, const std::string& keep);
    // Deletes file; a failure is ignored (what is left is tidied by a later write).
    void RemoveQuietly(const std::string& file);
    // Keeps the document just written at path for IsReadable.
    void Remember(const std::string& text, const std::vector<SaveData>& slots);

    engine::FileSystem& files_;
    engine::SystemServices& system_;
    std::unique_ptr<SaveDocumentCache> ownDocuments_;
    SaveDocumentCache* documents_ = nullptr;
};

}  // namespace game
