/*
 * Carries out file operations with direct system calls and turns their failures into FileError
 * exceptions that hold the errno value, the operation and the path. Opened files are handed out as
 * streams that own their descriptor and close it when destroyed, so an exception doesn't leak it.
 * Durability is split between calls: a stream's SyncToDevice covers a file's content, while
 * SyncDirectory covers its name, so a caller that renames a new file into place needs both,
 * content first.
 */
#include "engine/files/PosixFileSystem.h"

#include "engine/files/BrowserStorage.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/files/FileError.h"

namespace engine {
namespace {

// New files get rw for everyone, narrowed by the process umask as usual.
constexpr mode_t kFileMode = 0666;
constexpr mode_t kDirectoryMode = 0777;

// Reads errno at the moment it is called, so no other library call may come between the failing
// call and this one.
[[noreturn]] void Fail(const char* operation, const std::string& path) {
    throw FileError::FromErrno(errno, operation, path);
}

// Errors taken to mean that a hard link cannot be made here, as opposed to a real failure. EXDEV
// is a link across file systems, and EMLINK a file that already has as many names as it may.
// EEXIST is left out, so a taken name still counts as a failure.
bool IsNoHardLinkError(int err) {
    return err == EPERM || err == EXDEV || err == ENOTSUP || err == EOPNOTSUPP ||
           err == ENOSYS || err == EMLINK;
}

class PosixWriteStream : public WriteStream {
public:
    PosixWriteStream(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    // A destructor must not throw, so an error from this close is lost; a writer that needs to
    // know calls Close() first.
    ~PosixWriteStream() override {
        if (fd_ >= 0) ::close(fd_);
    }
    void Write(const char* data, std::size_t size) override {
        while (size > 0) {
            ssize_t n = ::write(fd_, data, size);
            if (n < 0) {
                // A signal arrived before any byte was written, so the same range is tried again.
                if (errno == EINTR) continue;
                Fail("write", path_);
            }
            // Moves past what the system took: with 100 bytes asked and 60 written, the next round
            // offers the last 40.
            data += n;
            size -= static_cast<std::size_t>(n);
        }
    }
    void SyncToDevice() override {
        // No retry: after a failed fsync the kernel may already have dropped
        // the dirty pages, so a second fsync could succeed without the data.
        if (::fsync(fd_) != 0) Fail("fsync", path_);
    }
    void Close() override {
        int fd = fd_;
        // Cleared before closing, so that neither a second Close() nor the destructor closes the
        // number again, even when Fail throws. By then the system may have given that number to
        // another file. EINTR counts as closed for the same reason: on Linux the descriptor is
        // already released.
        fd_ = -1;
        if (fd >= 0 && ::close(fd) != 0 && errno != EINTR) Fail("close", path_);
    }

private:
    int fd_;
    std::string path_;
};

class PosixReadStream : public ReadStream {
public:
    PosixReadStream(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    ~PosixReadStream() override {
        if (fd_ >= 0) ::close(fd_);
    }
    std::size_t Read(char* data, std::size_t size) override {
        for (;;) {
            ssize_t n = ::read(fd_, data, size);
            // Zero is passed on as the end of the file, and a short count is returned as it is;
            // only an interrupted read is repeated.
            if (n >= 0) return static_cast<std::size_t>(n);
            if (errno != EINTR) Fail("read", path_);
        }
    }
    void Close() override {
        int fd = fd_;
        fd_ = -1;
        if (fd >= 0) ::close(fd);
    }

private:
    int fd_;
    std::string path_;
};

}  // namespace

bool PosixFileSystem::FileExists(const std::string& path) {
    struct stat st;
    // Any stat failure reads as false, including a folder that may not be searched. stat follows
    // symbolic links, so a link to a regular file counts.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<LocalDateTime> PosixFileSystem::ModifiedTime(const std::string& path) {
    struct stat st;
    // A folder gives no time, just as a missing file does.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    std::tm local{};
    if (!localtime_r(&st.st_mtime, &local)) return std::nullopt;
    return LocalDateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                         local.tm_hour,        local.tm_min,     local.tm_sec};
}

bool PosixFileSystem::DirectoryExists(const std::string& path) {
    struct stat st;
    // An empty path stands for the current folder, which fits DirectoryOf returning "" for a bare
    // file name.
    return ::stat(path.empty() ? "." : path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string PosixFileSystem::ReadAll(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) Fail("open", path);
    // The stream owns fd from here on, so it is closed on return and when a read or an allocation
    // throws.
    PosixReadStream in(fd, path);
    std::string text;
    struct stat st;
    // The size only reserves memory. The loop below runs until a read returns 0, so a file that
    // grew or reports size 0 is still read to its end.
    if (::fstat(fd, &st) == 0 && st.st_size > 0) text.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[64 * 1024];  // one read per 64 KiB keeps the call count low
    for (;;) {
        std::size_t n = in.Read(buffer, sizeof(buffer));
        if (n == 0) break;
        text.append(buffer, n);
    }
    return text;
}

std::unique_ptr<ReadStream> PosixFileSystem::OpenRead(const std::string& path, FileShare) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) Fail("open", path);
    return std::make_unique<PosixReadStream>(fd, path);
}

std::unique_ptr<WriteStream> PosixFileSystem::OpenWrite(const std::string& path, CreateMode mode,
                                                        FileShare) {
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC;
    // O_EXCL makes the existence check and the creation one step, so of two callers creating the
    // same name just one succeeds.
    flags |= mode == CreateMode::CreateNew ? O_EXCL : O_TRUNC;
    int fd = ::open(path.c_str(), flags, kFileMode);
    if (fd < 0) Fail("open", path);
    return std::make_unique<PosixWriteStream>(fd, path);
}

void PosixFileSystem::SyncDirectory(const std::string& path) {
    std::string dir = path.empty() ? "." : path;
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) Fail("open directory", dir);
    int result = ::fsync(fd);
    // Kept before close(), which may change errno.
    int err = errno;
    ::close(fd);
    if (result != 0) throw FileError::FromErrno(err, "fsync directory", dir);
    BrowserStorage::Persist();
}

void PosixFileSystem::Rename(const std::string& source, const std::string& destination) {
    if (::rename(source.c_str(), destination.c_str()) != 0) Fail("rename", source);
}

void PosixFileSystem::Link(const std::string& existing, const std::string& newName) {
    if (::link(existing.c_str(), newName.c_str()) != 0) Fail("link", existing);
}

void PosixFileSystem::ReplaceWithBackup(const std::string& source, const std::string& destination,
                                        const std::string& backup) {
    // Both names are checked before anything changes, so a missing file leaves the folder as it
    // was.
    if (!FileExists(destination)) throw FileError::FromErrno(ENOENT, "replace", destination);
    if (!FileExists(source)) throw FileError::FromErrno(ENOENT, "replace", source);
    bool linked = false;
    if (!backup.empty()) {
        // The backup becomes a second name for the old content, and the rename below then takes
        // only the first name away. A backup name already in use fails with EEXIST and stops here,
        // before the destination is touched.
        if (::link(destination.c_str(), backup.c_str()) == 0) {
            linked = true;
        } else if (!IsNoHardLinkError(errno)) {
            Fail("link", destination);
        }
    }
    if (::rename(source.c_str(), destination.c_str()) != 0) {
        int err = errno;
        // Takes back only a backup name made by this call, so a failed replace can be tried again
        // without meeting EEXIST.
        if (linked) ::unlink(backup.c_str());
        throw FileError::FromErrno(err, "rename", source);
    }
}

void PosixFileSystem::Move(const std::string& source, const std::string& destination) {
#ifdef __EMSCRIPTEN__
    // The browser's file system belongs to this page alone and has neither
    // renameat2 nor hard links: nobody else can make the destination between
    // the look and the rename.
    struct stat info;
    // lstat looks at the name itself, so even a symbolic link that leads nowhere counts as taken.
    if (::lstat(destination.c_str(), &info) == 0) {
        errno = EEXIST;
        Fail("move", source);
    }
    if (::rename(source.c_str(), destination.c_str()) != 0) Fail("move", source);
#else
    // The kernel checks and renames in one step, so a file that appears at the last moment is not
    // overwritten.
    if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, destination.c_str(), RENAME_NOREPLACE) == 0)
        return;
    // Only these two errors lead to the fallback; an existing destination gives EEXIST and fails
    // here.
    if (errno != EINVAL && errno != ENOSYS) Fail("move", source);
    // The file system cannot refuse to replace in one call: link, then unlink.
    if (::link(source.c_str(), destination.c_str()) != 0) Fail("move", source);
    if (::unlink(source.c_str()) != 0) Fail("move", source);
#endif
}

void PosixFileSystem::Delete(const std::string& path) {
    // ENOENT passes, so deleting twice is harmless.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) Fail("delete", path);
}

void PosixFileSystem::CreateDirectories(const std::string& path) {
    if (path.empty() || DirectoryExists(path)) return;
    std::string parent = DirectoryOf(path);
    // Works from the top down: for "a/b/c" with only "a" present, it makes "a/b" and syncs "a",
    // then makes "a/b/c" and syncs "a/b". The comparison stops the recursion at "/", which is its
    // own parent.
    if (parent != path) CreateDirectories(parent);
    if (::mkdir(path.c_str(), kDirectoryMode) != 0) {
        if (errno != EEXIST) Fail("create directory", path);
        // Another thread or process may have made the folder since the first look, which is fine;
        // a file under that name is an error.
        if (DirectoryExists(path)) return;
        throw FileError::FromErrno(ENOTDIR, "create directory", path);
    }
    // The new directory exists only once its parent's entry is durable.
    SyncDirectory(parent);
}

std::vector<std::string> PosixFileSystem::List(const std::string& path) {
    std::string dir = path.empty() ? "." : path;
    DIR* handle = ::opendir(dir.c_str());
    if (!handle) Fail("list", dir);
    std::vector<std::string> names;
    while (dirent* entry = ::readdir(handle)) {
        std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(handle);
    // readdir returns entries in no fixed order, so sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace engine
