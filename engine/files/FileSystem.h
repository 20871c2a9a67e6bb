#pragma once
// The file calls the durable stores need, behind one interface so tests can
// swap in a model that injects faults and simulates crashes. Every call
// reports failure as a FileError; none of them retries or hides an error.
// Paths are plain strings with '/' separators.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/files/SystemServices.h"

namespace engine {

// Who else may open a file while we hold it. Only Windows enforces this;
// POSIX implementations accept and ignore it.
enum class FileShare { None, Read, ReadWrite };

enum class CreateMode {
    CreateOrTruncate,  // open an existing file emptied, or create it
    CreateNew,         // create; fails when the name already exists
};

// A file open for writing. Bytes go straight to the system (no user buffer).
class WriteStream {
public:
    virtual ~WriteStream() = default;
    // Writes all of data, looping over short writes; fails on the first error.
    virtual void Write(const char* data, std::size_t size) = 0;
    // Flushes the file's data through to the storage device (fsync).
    virtual void SyncToDevice() = 0;
    // Closes the file; a close that reports an error fails.
    virtual void Close() = 0;
};

// A file open for reading.
class ReadStream {
public:
    virtual ~ReadStream() = default;
    // Reads up to size bytes; returns 0 at the end of the file.
    virtual std::size_t Read(char* data, std::size_t size) = 0;
    virtual void Close() = 0;
};

class FileSystem {
public:
    virtual ~FileSystem() = default;

    // The real file system of this machine (one shared instance).
    static FileSystem& Native();

    // True when a regular file exists at path.
    virtual bool FileExists(const std::string& path) = 0;
    // True when a directory exists at path.
    virtual bool DirectoryExists(const std::string& path) = 0;
    // The whole content of the file.
    virtual std::string ReadAll(const std::string& path) = 0;
    virtual std::unique_ptr<ReadStream> OpenRead(const std::string& path, FileShare share) = 0;
    virtual std::unique_ptr<WriteStream> OpenWrite(const std::string& path, CreateMode mode,
                                                   FileShare share) = 0;
    // Makes the directory's entries (creations, renames, deletions) durable.
    virtual void SyncDirectory(const std::string& path) = 0;
    // Atomically gives source the name destination, replacing any file there.
    virtual void Rename(const std::string& source, const std::string& destination) = 0;
    // Gives the file at existing a second name; fails when newName exists.
    // Unsupported-kind errors mean the file system has no hard links.
    virtual void Link(const std::string& existing, const std::string& newName) = 0;
    // Puts source in place of the existing file destination; the old
    // destination goes to backup (replace-with-backup). Fails when
    // destination is missing.
    virtual void ReplaceWithBackup(const std::string& source, const std::string& destination,
                                   const std::string& backup) = 0;
    // Renames source to destination; fails when destination exists.
    virtual void Move(const std::string& source, const std::string& destination) = 0;
    // Removes the file; a missing file is not an error.
    virtual void Delete(const std::string& path) = 0;
    // Creates the directory and its missing parents, each made durable in
    // its parent before returning.
    virtual void CreateDirectories(const std::string& path) = 0;
    // Names (not paths) of the entries of a directory, sorted.
    virtual std::vector<std::string> List(const std::string& path) = 0;
    // The local date and time of the file's last change; nothing when the
    // file is missing or the file system keeps no such time.
    virtual std::optional<LocalDateTime> ModifiedTime(const std::string&) { return std::nullopt; }
};

// The directory part of path ("a/b/c" -> "a/b", "c" -> "", "/c" -> "/").
std::string DirectoryOf(const std::string& path);
// a + "/" + b, without doubling a trailing separator.
std::string JoinPath(const std::string& a, const std::string& b);

}  // namespace engine
