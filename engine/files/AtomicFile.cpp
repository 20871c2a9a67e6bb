/*
 * Replaces whole files so that the old content stays in place until the new content is safely on
 * the device. The text is written and flushed under a temporary name beside the target, then
 * renamed over it, and the folder is flushed last. That order matters: a rename before the flush
 * could leave the final name on an empty file after a power cut.
 */
#include "engine/files/AtomicFile.h"

#include "engine/files/BrowserStorage.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace engine {
namespace {

// Writes text to path and flushes it to the device; false with errno set on failure.
bool WriteDurably(const std::string& path, const std::string& text) {
    // O_TRUNC empties a temporary file left behind by an interrupted earlier run.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            // close() may overwrite errno, and the caller builds its message from it.
            int saved = errno;
            ::close(fd);
            errno = saved;
            return false;
        }
        // A short write continues where it stopped: 4 of 10 bytes taken leaves 6.
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        int saved = errno;
        ::close(fd);
        errno = saved;
        return false;
    }
    return ::close(fd) == 0;
}

// Flushes a folder's entry list, so a rename inside it survives a power cut.
void SyncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
    BrowserStorage::Persist();
}

}  // namespace

bool WriteFileAtomically(const std::string& path, const std::string& text, std::string& error) {
    namespace fs = std::filesystem;
    fs::path target(path);
    fs::path folder = target.parent_path();
    std::error_code ec;
    // The result in ec goes unread, since a missing folder makes the open below fail with its own
    // reason.
    if (!folder.empty()) fs::create_directories(folder, ec);
    std::string temp = path + ".tmp";
    if (!WriteDurably(temp, text)) {
        // The reason is read before std::remove, which may change errno.
        error = "cannot write " + temp + ": " + std::strerror(errno);
        std::remove(temp.c_str());
        return false;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        error = "cannot replace " + path + ": " + std::strerror(errno);
        std::remove(temp.c_str());
        return false;
    }
    SyncFolder(folder.empty() ? std::string(".") : folder.string());
    return true;
}

}  // namespace engine
