/*
 * Sends each line to the open log file, if there is one, and then to either the capture callback
 * or standard error. The three level functions all go through Write, which reads the shared state
 * under its mutex; the functions that change the state take the same mutex.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::FILE* file = nullptr;
    bool quiet = false;
    std::function<void(LogLevel, const std::string&)> capture;
};

LogState& State() {
    // Built on first use, so logging from another file's static initialiser works whatever the
    // initialisation order.
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

}  // namespace

void Log::Info(const std::string& line) { Write(LogLevel::Info, line); }
void Log::Warning(const std::string& line) { Write(LogLevel::Warning, line); }
void Log::Error(const std::string& line) { Write(LogLevel::Error, line); }

void Log::Write(LogLevel level, const std::string& line) {
    LogState& s = State();
    std::function<void(LogLevel, const std::string&)> capture;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (s.file) {
            std::fprintf(s.file, "%s: %s\n", LevelName(level), line.c_str());
            // Flushed per line, so lines already written survive a crash of the program.
            std::fflush(s.file);
        }
        // Copied here and called after the lock is released, so the callback may itself use Log
        // functions that take this non-recursive mutex. A thread that made its copy just before
        // SetCapture can still call the old callback afterwards.
        capture = s.capture;
        if (!capture && !s.quiet) std::fprintf(stderr, "%s: %s\n", LevelName(level), line.c_str());
    }
    if (capture) capture(level, line);
}

bool Log::OpenFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    // The old file is closed first, so a failed open leaves no log file rather than the previous
    // one.
    if (s.file) std::fclose(s.file);
    s.file = std::fopen(path.c_str(), "a");
    return s.file != nullptr;
}

void Log::CloseFile() {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
}

void Log::SetCapture(std::function<void(LogLevel, const std::string&)> capture) {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.capture = std::move(capture);
}

void Log::SetQuiet(bool quiet) {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.quiet = quiet;
}

}  // namespace engine
