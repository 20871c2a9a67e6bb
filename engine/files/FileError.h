#pragma once
// A failed file or system call: a fixed kind (what callers branch on), the
// system's numeric error code (errno on POSIX, the Win32 code on Windows) and
// a message naming the call and the path.
#include <stdexcept>
#include <string>

namespace engine {

enum class FileErrorKind {
    Io,            // any input/output failure, including a missing file
    AccessDenied,  // permissions, read-only media
    Unsupported,   // the file system cannot do this (no hard links, cross-device)
};

class FileError : public std::runtime_error {
public:
    FileError(FileErrorKind kind, int code, const std::string& message);

    // The error for errno value err from operation on path, with its kind.
    static FileError FromErrno(int err, const std::string& operation, const std::string& path);
    // The kind a POSIX errno value belongs to.
    static FileErrorKind KindOfErrno(int err);

    FileErrorKind Kind() const { return kind_; }
    // The system's numeric error code (0 when there is none).
    int Code() const { return code_; }
    // Short name of the kind, for one-line log entries.
    virtual const char* KindName() const;

private:
    FileErrorKind kind_;
    int code_;
};

}  // namespace engine
