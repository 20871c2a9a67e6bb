#pragma once
// The file system of a POSIX machine through the bare system calls: write(2)
// loops, fsync(2) of files and directories, rename(2) and link(2). Sharing
// modes are accepted and ignored (POSIX has no mandatory sharing locks).
#include "engine/files/FileSystem.h"

namespace engine {

class PosixFileSystem : public FileSystem {
public:
    bool FileExists(const std::string& path) override;
    bool DirectoryExists(const std::string& path) override;
    std::string ReadAll(const std::string& path) override;
    std::unique_ptr<ReadStream> OpenRead(const std::string& path, FileShare share) override;
    std::unique_ptr<WriteStream> OpenWrite(const std::string& path, CreateMode mode,
                                           FileShare share) override;
    void SyncDirectory(const std::string& path) override;
    void Rename(const std::string& source, const std::string& destination) override;
    void Link(const std::string& existing, const std::string& newName) override;
    // link(destination, backup) then rename(source, destination): the old
    // file keeps a name at every instant. Without hard links the backup name
    // is simply not made.
    void ReplaceWithBackup(const std::string& source, const std::string& destination,
                           const std::string& backup) override;
    // renameat2 with RENAME_NOREPLACE, or link + unlink where that is missing.
    void Move(const std::string& source, const std::string& destination) override;
    void Delete(const std::string& path) override;
    void CreateDirectories(const std::string& path) override;
    std::vector<std::string> List(const std::string& path) override;
    std::optional<LocalDateTime> ModifiedTime(const std::string& path) override;
};

}  // namespace engine
