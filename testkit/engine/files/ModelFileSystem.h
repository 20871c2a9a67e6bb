#pragma once
// An in-memory file system that knows what a crash would keep: it tracks
// each file's content in the page cache and on the device, and each
// directory operation until an fsync of its directory makes it durable.
// Tests use it to crash a caller after any call (a process crash keeps the
// cache; a power loss keeps only what was made durable, plus any prefix of
// the pending directory operations, in order, as a journal would) and to
// inject I/O errors and short writes at any call.
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/files/FileSystem.h"

namespace engine {

// Thrown by the model when it crashes the caller. Deliberately not a
// std::exception, so no error handler of the code under test can swallow it.
struct ModelCrash {};

// What a file system holds: names bound to inodes (so hard links share
// content), directories, and the content of each inode.
struct ModelImage {
    std::map<std::string, int> files;
    std::set<std::string> directories;
    std::map<int, std::string> contents;

    // Content of the file at path, or nullptr when there is none.
    const std::string* Content(const std::string& path) const;
};

enum class ModelFault {
    None,
    Eio,         // the call fails with EIO and has no effect
    Enospc,      // the call fails with ENOSPC and has no effect
    ShortWrite,  // a Write stores half of its bytes, then fails with ENOSPC
};

class ModelFileSystem : public FileSystem {
public:
    ModelFileSystem();
    // Starts from image with everything in it durable.
    explicit ModelFileSystem(const ModelImage& image);

    // The n-th call from now on (1-based) completes, then ModelCrash is
    // thrown; every later call throws it too. 0 disarms.
    void CrashAfterCall(int n);
    // The n-th call (1-based) fails with fault. A fault meant for a Write
    // that lands on another call fails that call as Eio would.
    void FailCall(int n, ModelFault fault);
    // Without hard links, Link fails with an unsupported-kind error.
    void SetHardLinks(bool supported) { hardLinks_ = supported; }

    // Calls made so far, and their names in order ("OpenWrite save.json.tmp").
    int Calls() const { return calls_; }
    const std::vector<std::string>& CallLog() const { return log_; }
    bool Crashed() const { return crashed_; }

    // What survives if the process dies now: everything in the cache.
    ModelImage ProcessCrashImage() const;
    // What a power loss now may leave: the durable state with the first k
    // pending directory operations applied, for every k from 0 to all of
    // them; file data that was not synced is lost.
    std::vector<ModelImage> PowerLossImages() const;
    // Pending directory operations (not yet made durable).
    std::size_t PendingOperations() const { return pending_.size(); }

    // Test set-up: a file made durable at once, without counting a call.
    void PutDurableFile(const std::string& path, const std::string& content);

    bool FileExists(const std::string& path) override;
    bool DirectoryExists(const std::string& path) override;
    std::string ReadAll(const std::string& path) override;
    std::unique_ptr<ReadStream> OpenRead(const std::string& path, FileShare share) override;
    std::unique_ptr<WriteStream> OpenWrite(const std::string& path, CreateMode mode,
                                           FileShare share) override;
    void SyncDirectory(const std::string& path) override;
    void Rename(const std::string& source, const std::string& destination) override;
    void Link(const std::string& existing, const std::string& newName) override;
    void ReplaceWithBackup(const std::string& source, const std::string& destination,
                           const std::string& backup) override;
    void Move(const std::string& source, const std::string& destination) override;
    void Delete(const std::string& path) override;
    void CreateDirectories(const std::string& path) override;
    std::vector<std::string> List(const std::string& path) override;

private:
    friend class ModelWriteStream;
    friend class ModelReadStream;

    // One atomic change to the names of one directory.
    struct Change {
        enum Kind { Bind, Unbind, MakeDirectory } kind;
        std::string path;
        int inode = 0;
    };
    struct Operation {
        std::string directory;
        std::vector<Change> changes;
    };

    // Counts a call; throws the crash or an injected fault. Returns the
    // fault for a Write to act on itself.
    ModelFault Begin(const std::string& name, const std::string& path, bool isWrite = false);
    // Crashes when this was the chosen call.
    void End();
    void Apply(const Operation& op);
    bool HasDirectory(const std::string& path) const;
    void RequireParent(const std::string& path, const char* operation) const;
    int NewInode();

    ModelImage cache_;
    std::map<std::string, int> durableFiles_;
    std::set<std::string> durableDirectories_;
    std::map<int, std::string> durableContents_;
    std::vector<Operation> pending_;
    int nextInode_ = 1;

    int calls_ = 0;
    int crashAt_ = 0;
    int failAt_ = 0;
    ModelFault fault_ = ModelFault::None;
    bool crashed_ = false;
    bool hardLinks_ = true;
    std::vector<std::string> log_;
};

}  // namespace engine
