/*
 * Supplies the shared native file system, built on the first call, and two helpers that split and
 * join paths purely as text.
 */
#include "engine/files/FileSystem.h"

#include "engine/files/PosixFileSystem.h"

namespace engine {

FileSystem& FileSystem::Native() {
    static PosixFileSystem native;
    return native;
}

std::string DirectoryOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return {};
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string JoinPath(const std::string& a, const std::string& b) {
    // Adding a separator here would turn a relative b into an absolute path.
    if (a.empty()) return b;
    if (a.back() == '/') return a + b;
    return a + "/" + b;
}

}  // namespace engine
