/*
 * Turns errno values into exceptions that carry a coarse kind, the raw code and a readable
 * message. FromErrno composes the text and takes the kind from KindOfErrno, where unlisted codes,
 * ENOENT among them, count as Io.
 */
#include "engine/files/FileError.h"

#include <cerrno>
#include <cstring>

namespace engine {

FileError::FileError(FileErrorKind kind, int code, const std::string& message)
    : std::runtime_error(message), kind_(kind), code_(code) {}

FileErrorKind FileError::KindOfErrno(int err) {
    switch (err) {
        case EACCES:
        case EPERM:
        case EROFS:
            return FileErrorKind::AccessDenied;
        case ENOTSUP:
#if EOPNOTSUPP != ENOTSUP
        // Where both names share one value, as on Linux, a second label would be a duplicate case
        // and not compile.
        case EOPNOTSUPP:
#endif
        case EXDEV:
        case ENOSYS:
            return FileErrorKind::Unsupported;
        default:
            return FileErrorKind::Io;
    }
}

FileError FileError::FromErrno(int err, const std::string& operation, const std::string& path) {
    std::string message = operation + " failed for '" + path + "': " + std::strerror(err) +
                          " (errno " + std::to_string(err) + ")";
    return FileError(KindOfErrno(err), err, message);
}

const char* FileError::KindName() const {
    switch (kind_) {
        case FileErrorKind::Io: return "FileError";
        case FileErrorKind::AccessDenied: return "AccessDeniedError";
        case FileErrorKind::Unsupported: return "UnsupportedError";
    }
    // Reached only when kind_ holds none of the enumerators.
    return "FileError";
}

}  // namespace engine
