/*
 * Models a file system in memory, keeping what running code sees (cache_) apart from what a power
 * loss leaves (the durable maps). Names lead to inodes and inodes to bytes: SyncToDevice makes
 * bytes durable, SyncDirectory makes names durable, and name changes wait in pending_ until then.
 * File operations call Begin first, which counts, logs and may fail the call, and End last, which
 * may crash it once its effect is in place. The image methods give the states a crash can leave,
 * and a new model can start from one.
 */
#include "testkit/engine/files/ModelFileSystem.h"

#include <algorithm>
#include <cerrno>

#include "engine/files/FileError.h"

namespace engine {
namespace {

bool IsRoot(const std::string& path) { return path.empty() || path == "/"; }

[[noreturn]] void Fail(int err, const char* operation, const std::string& path) {
    throw FileError::FromErrno(err, operation, path);
}

// Drops every name whose directory does not exist (its creation was lost).
void Prune(ModelImage& image) {
    // Tests all the ancestors, not just the parent, so the order of erasing does not matter:
    // without /a, both /a/b and /a/b/c go.
    auto reachable = [&](const std::string& path) {
        for (std::string dir = DirectoryOf(path); !IsRoot(dir); dir = DirectoryOf(dir))
            if (!image.directories.count(dir)) return false;
        return true;
    };
    for (auto it = image.directories.begin(); it != image.directories.end();)
        it = reachable(*it) ? std::next(it) : image.directories.erase(it);
    for (auto it = image.files.begin(); it != image.files.end();)
        it = reachable(it->first) ? std::next(it) : image.files.erase(it);
}

}  // namespace

// Null means there is no such name; a name whose inode has no stored bytes reads as an empty file.
// The empty string is static so that the returned pointer stays valid.
const std::string* ModelImage::Content(const std::string& path) const {
    auto file = files.find(path);
    if (file == files.end()) return nullptr;
    auto content = contents.find(file->second);
    static const std::string kEmpty;
    return content == contents.end() ? &kEmpty : &content->second;
}

class ModelWriteStream : public WriteStream {
public:
    // The stream holds the inode, not the name, so after a rename or delete of path it still
    // writes to the same file. The path serves only the log and the errors.
    ModelWriteStream(ModelFileSystem& model, int inode, std::string path)
        : model_(model), inode_(inode), path_(std::move(path)) {}
    // Dropping the stream (also while a crash unwinds) closes it silently.
    ~ModelWriteStream() override = default;

    void Write(const char* data, std::size_t size) override {
        // Passing true makes Begin hand the fault back instead of throwing, so that a short write
        // can store its part first.
        ModelFault fault = model_.Begin("Write", path_, true);
        if (!open_) Fail(EBADF, "write", path_);
        std::string& content = model_.cache_.contents[inode_];
        if (fault == ModelFault::ShortWrite) {
            // Half, rounded down: of 5 bytes, 2 are kept before the error. The two faults below
            // store nothing.
            content.append(data, size / 2);
            Fail(ENOSPC, "write", path_);
        }
        if (fault == ModelFault::Eio) Fail(EIO, "write", path_);
        if (fault == ModelFault::Enospc) Fail(ENOSPC, "write", path_);
        content.append(data, size);
        model_.End();
    }
    void SyncToDevice() override {
        model_.Begin("SyncToDevice", path_);
        if (!open_) Fail(EBADF, "fsync", path_);
        // Copies the bytes under the inode alone. A new file whose directory was not synced can
        // still be missing after a power loss, for want of a durable name.
        model_.durableContents_[inode_] = model_.cache_.contents[inode_];
        model_.End();
    }
    void Close() override {
        model_.Begin("Close", path_);
        // Closing makes nothing durable; it only causes later writes and syncs to fail with EBADF.
        open_ = false;
        model_.End();
    }

private:
    ModelFileSystem& model_;
    int inode_;
    std::string path_;
    bool open_ = true;
};

class ModelReadStream : public ReadStream {
public:
    ModelReadStream(ModelFileSystem& model, int inode, std::string path)
        : model_(model), inode_(inode), path_(std::move(path)) {}
    std::size_t Read(char* data, std::size_t size) override {
        model_.Begin("Read", path_);
        const std::string& content = model_.cache_.contents[inode_];
        // With 10 bytes, offset 8 and size 4, n is 2; at the end it is 0. The comparison keeps the
        // unsigned subtraction from wrapping when the file was truncated below offset_.
        std::size_t n = offset_ < content.size() ? std::min(size, content.size() - offset_) : 0;
        std::copy_n(content.data() + offset_, n, data);
        offset_ += n;
        model_.End();
        return n;
    }
    void Close() override {
        model_.Begin("Close", path_);
        model_.End();
    }

private:
    ModelFileSystem& model_;
    int inode_;
    std::string path_;
    std::size_t offset_ = 0;
};

ModelFileSystem::ModelFileSystem() = default;

// The image becomes both the visible and the durable state, with nothing pending, as after a
// restart. New inodes start above those of names and contents alike, so a new file cannot share
// bytes with an old one.
ModelFileSystem::ModelFileSystem(const ModelImage& image) : cache_(image) {
    for (const auto& [inode, content] : image.contents) nextInode_ = std::max(nextInode_, inode + 1);
    for (const auto& [path, inode] : image.files) nextInode_ = std::max(nextInode_, inode + 1);
    durableFiles_ = image.files;
    durableDirectories_ = image.directories;
    durableContents_ = image.contents;
}

// Counts from now: after 3 calls, an n of 2 crashes at the end of the 5th. Zero or less disarms
// it.
void ModelFileSystem::CrashAfterCall(int n) { crashAt_ = n > 0 ? calls_ + n : 0; }

// Counts as CrashAfterCall does, but the fault strikes at the start of the call. It hits one call
// only, since calls_ then moves past failAt_.
void ModelFileSystem::FailCall(int n, ModelFault fault) {
    failAt_ = n > 0 ? calls_ + n : 0;
    fault_ = fault;
}

ModelFault ModelFileSystem::Begin(const std::string& name, const std::string& path, bool isWrite) {
    // Once crashed, the model refuses further calls without counting or logging them.
    if (crashed_) throw ModelCrash{};
    ++calls_;
    log_.push_back(name + " " + path);
    if (calls_ != failAt_ || fault_ == ModelFault::None) return ModelFault::None;
    if (isWrite) return fault_;
    // Outside Write there is nothing to shorten, so ShortWrite is reported as EIO here. The throw
    // comes before the operation has changed anything.
    Fail(fault_ == ModelFault::Enospc ? ENOSPC : EIO, name.c_str(), path);
}

void ModelFileSystem::End() {
    // The crash follows the call's effect, so the images include it. A call that ended in an error
    // does not get this far.
    if (calls_ == crashAt_) {
        crashed_ = true;
        throw ModelCrash{};
    }
}

int ModelFileSystem::NewInode() { return nextInode_++; }

bool ModelFileSystem::HasDirectory(const std::string& path) const {
    return IsRoot(path) || cache_.directories.count(path) > 0;
}

// The path itself must not be a directory either, since the callers are about to bind a file to
// it.
void ModelFileSystem::RequireParent(const std::string& path, const char* operation) const {
    if (!HasDirectory(DirectoryOf(path))) Fail(ENOENT, operation, path);
    if (cache_.directories.count(path)) Fail(EISDIR, operation, path);
}

// The changes are visible at once but stay pending as one unit, filed under op.directory, until
// that directory is synced.
void ModelFileSystem::Apply(const Operation& op) {
    for (const Change& change : op.changes) {
        switch (change.kind) {
            case Change::Bind: cache_.files[change.path] = change.inode; break;
            case Change::Unbind: cache_.files.erase(change.path); break;
            case Change::MakeDirectory: cache_.directories.insert(change.path); break;
        }
    }
    pending_.push_back(op);
}

ModelImage ModelFileSystem::ProcessCrashImage() const { return cache_; }

// One image for each number of pending operations that reached the disk, taken in order: with 2
// pending there are 3 images, holding none, the first, and both. An operation is applied whole, so
// a rename is never seen half done.
std::vector<ModelImage> ModelFileSystem::PowerLossImages() const {
    std::vector<ModelImage> images;
    for (std::size_t k = 0; k <= pending_.size(); ++k) {
        ModelImage image;
        image.files = durableFiles_;
        image.directories = durableDirectories_;
        for (std::size_t i = 0; i < k; ++i) {
            for (const Change& change : pending_[i].changes) {
                switch (change.kind) {
                    case Change::Bind: image.files[change.path] = change.inode; break;
                    case Change::Unbind: image.files.erase(change.path); break;
                    case Change::MakeDirectory: image.directories.insert(change.path); break;
                }
            }
        }
        Prune(image);
        for (const auto& [path, inode] : image.files) {
            auto durable = durableContents_.find(inode);
            // A name can be durable before its bytes: a file created and written but not synced
            // comes back empty.
            image.contents[inode] = durable == durableContents_.end() ? std::string() : durable->second;
        }
        images.push_back(std::move(image));
    }
    return images;
}

// Sets up a starting state directly in both views, parents included. It skips Begin and End, so it
// is neither logged nor counted towards an armed crash or fault.
void ModelFileSystem::PutDurableFile(const std::string& path, const std::string& content) {
    for (std::string dir = DirectoryOf(path); !IsRoot(dir); dir = DirectoryOf(dir)) {
        cache_.directories.insert(dir);
        durableDirectories_.insert(dir);
    }
    auto existing = cache_.files.find(path);
    // An existing file keeps its inode, so other links to it get the new content too.
    int inode = existing != cache_.files.end() ? existing->second : NewInode();
    cache_.files[path] = inode;
    cache_.contents[inode] = content;
    durableFiles_[path] = inode;
    durableContents_[inode] = content;
}

bool ModelFileSystem::FileExists(const std::string& path) {
    Begin("FileExists", path);
    bool exists = cache_.files.count(path) > 0;
    End();
    return exists;
}

bool ModelFileSystem::DirectoryExists(const std::string& path) {
    Begin("DirectoryExists", path);
    bool exists = HasDirectory(path);
    End();
    return exists;
}

std::string ModelFileSystem::ReadAll(const std::string& path) {
    Begin("ReadAll", path);
    auto file = cache_.files.find(path);
    if (file == cache_.files.end()) Fail(ENOENT, "open", path);
    std::string content = cache_.contents[file->second];
    End();
    return content;
}

std::unique_ptr<ReadStream> ModelFileSystem::OpenRead(const std::string& path, FileShare) {
    Begin("OpenRead", path);
    auto file = cache_.files.find(path);
    if (file == cache_.files.end()) Fail(ENOENT, "open", path);
    auto stream = std::make_unique<ModelReadStream>(*this, file->second, path);
    End();
    return stream;
}

std::unique_ptr<WriteStream> ModelFileSystem::OpenWrite(const std::string& path, CreateMode mode,
                                                        FileShare) {
    Begin("OpenWrite", path);
    RequireParent(path, "open");
    auto file = cache_.files.find(path);
    int inode = 0;
    if (file != cache_.files.end()) {
        if (mode == CreateMode::CreateNew) Fail(EEXIST, "open", path);
        inode = file->second;
        // The durable bytes remain until SyncToDevice, so a power loss before that brings the old
        // content back.
        cache_.contents[inode].clear();  // O_TRUNC: a size change, which is data here
    } else {
        inode = NewInode();
        // Indexing creates the empty entry, so the new file has contents from the start.
        cache_.contents[inode];
        Apply({DirectoryOf(path), {{Change::Bind, path, inode}}});
    }
    auto stream = std::make_unique<ModelWriteStream>(*this, inode, path);
    End();
    return stream;
}

void ModelFileSystem::SyncDirectory(const std::string& path) {
    Begin("SyncDirectory", path);
    if (!HasDirectory(path)) Fail(ENOENT, "open directory", path);
    std::vector<Operation> still;
    for (const Operation& op : pending_) {
        // Only an exact match is synced, not subdirectories. A rename from /a/t to /b/f is filed
        // under /b, so syncing /a leaves it pending.
        if (op.directory != path) {
            still.push_back(op);
            continue;
        }
        // The whole operation becomes durable, including the removal of a source name in another
        // directory.
        for (const Change& change : op.changes) {
            switch (change.kind) {
                case Change::Bind: durableFiles_[change.path] = change.inode; break;
                case Change::Unbind: durableFiles_.erase(change.path); break;
                case Change::MakeDirectory: durableDirectories_.insert(change.path); break;
            }
        }
    }
    pending_ = std::move(still);
    End();
}

void ModelFileSystem::Rename(const std::string& source, const std::string& destination) {
    Begin("Rename", source + " -> " + destination);
    auto file = cache_.files.find(source);
    if (file == cache_.files.end()) Fail(ENOENT, "rename", source);
    RequireParent(destination, "rename");
    int inode = file->second;
    // Both changes go into one operation, so a power loss leaves the old state or the new one,
    // never the file under both names or neither. A file already at the destination loses that
    // name.
    Apply({DirectoryOf(destination),
           {{Change::Bind, destination, inode}, {Change::Unbind, source, 0}}});
    End();
}

void ModelFileSystem::Link(const std::string& existing, const std::string& newName) {
    Begin("Link", existing + " -> " + newName);
    // With links turned off, the call fails as on a file system that has none.
    if (!hardLinks_) Fail(EPERM, "link", existing);
    auto file = cache_.files.find(existing);
    if (file == cache_.files.end()) Fail(ENOENT, "link", existing);
    RequireParent(newName, "link");
    if (cache_.files.count(newName)) Fail(EEXIST, "link", newName);
    // Both names now share one inode, so a write through either shows in both.
    Apply({DirectoryOf(newName), {{Change::Bind, newName, file->second}}});
    End();
}

void ModelFileSystem::ReplaceWithBackup(const std::string& source, const std::string& destination,
                                        const std::string& backup) {
    Begin("ReplaceWithBackup", source + " -> " + destination);
    auto from = cache_.files.find(source);
    auto to = cache_.files.find(destination);
    if (from == cache_.files.end()) Fail(ENOENT, "replace", source);
    if (to == cache_.files.end()) Fail(ENOENT, "replace", destination);
    int newInode = from->second;
    int oldInode = to->second;
    // With no backup name, or with links turned off, the old file is replaced without a backup.
    if (!backup.empty() && hardLinks_) {
        if (cache_.files.count(backup)) Fail(EEXIST, "replace", backup);
        // A separate operation ahead of the swap. With all names in one directory, a power loss
        // can leave neither step, the backup alone, or both, and the destination names a file in
        // each case.
        Apply({DirectoryOf(backup), {{Change::Bind, backup, oldInode}}});
    }
    Apply({DirectoryOf(destination),
           {{Change::Bind, destination, newInode}, {Change::Unbind, source, 0}}});
    End();
}

void ModelFileSystem::Move(const std::string& source, const std::string& destination) {
    Begin("Move", source + " -> " + destination);
    auto file = cache_.files.find(source);
    if (file == cache_.files.end()) Fail(ENOENT, "move", source);
    RequireParent(destination, "move");
    // Unlike Rename, this refuses to replace an existing file.
    if (cache_.files.count(destination)) Fail(EEXIST, "move", destination);
    int inode = file->second;
    Apply({DirectoryOf(destination),
           {{Change::Bind, destination, inode}, {Change::Unbind, source, 0}}});
    End();
}

void ModelFileSystem::Delete(const std::string& path) {
    Begin("Delete", path);
    // A missing file is no error. Only the name goes; the bytes stay for open streams and other
    // links.
    if (cache_.files.count(path)) Apply({DirectoryOf(path), {{Change::Unbind, path, 0}}});
    End();
}

void ModelFileSystem::CreateDirectories(const std::string& path) {
    Begin("CreateDirectories", path);
    std::vector<std::string> missing;
    // Walks up the whole chain before creating anything, so a file in the way fails the call with
    // no directory made. For /a/b/c where only /a exists, missing holds /a/b/c, then /a/b.
    for (std::string dir = path; !IsRoot(dir); dir = DirectoryOf(dir)) {
        if (cache_.files.count(dir)) Fail(ENOTDIR, "create directory", dir);
        if (!cache_.directories.count(dir)) missing.push_back(dir);
    }
    // Outermost first, each made durable in its parent, as the real one does.
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        // Goes into both sets directly instead of through Apply, so no power-loss image lacks
        // these directories.
        cache_.directories.insert(*it);
        durableDirectories_.insert(*it);
    }
    End();
}

std::vector<std::string> ModelFileSystem::List(const std::string& path) {
    Begin("List", path);
    if (!HasDirectory(path)) Fail(ENOENT, "list", path);
    std::vector<std::string> names;
    // Only direct children are listed, by their last component: /a/b/f gives f for /a/b and
    // nothing for /a.
    for (const auto& [file, inode] : cache_.files)
        if (DirectoryOf(file) == path) names.push_back(file.substr(file.find_last_of('/') + 1));
    for (const std::string& dir : cache_.directories)
        if (DirectoryOf(dir) == path) names.push_back(dir.substr(dir.find_last_of('/') + 1));
    // Files and directories were gathered separately, so the joined list has to be sorted.
    std::sort(names.begin(), names.end());
    End();
    return names;
}

}  // namespace engine
