#pragma once
// The game's log: three levels, one line per call. Callers begin every line
// with their bracketed area tag ("[SaveGame] ...").
// Lines go to standard error and, once OpenFile() was called, to a log file.
// Tests can capture lines with SetCapture().
#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    static void Info(const std::string& line);
    static void Warning(const std::string& line);
    static void Error(const std::string& line);
    static void Write(LogLevel level, const std::string& line);

    // Appends every later line to the file at path (created if missing).
    // Returns false when the file cannot be opened; logging to stderr goes on.
    static bool OpenFile(const std::string& path);
    static void CloseFile();

    // Replaces stderr output by a callback (nullptr restores stderr). The file
    // sink, if open, still receives every line.
    static void SetCapture(std::function<void(LogLevel, const std::string&)> capture);
    // Silences stderr (headless runs and tests that expect errors).
    static void SetQuiet(bool quiet);
};

}  // namespace engine
