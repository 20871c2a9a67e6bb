#pragma once
// The persistent key-value preference store: ints and floats by string key,
// kept in memory and written as one JSON object to a file in the configuration folder.
// Writes are atomic (temporary file, flushed to the device, renamed over the
// old one), so a crash leaves either the old or the new file. A file that is
// missing reads as "no key written"; a damaged one (cut short, not JSON, a
// value that is not a number) reads the same, is renamed aside to
// "<file>.damaged-<time>" and logged once; nothing is ever lost or fatal.
//
// Each key holds one typed value: SetInt makes it an int, SetFloat a float, and
// the last Set wins. Reading a key with the other type's getter returns the
// fallback, as for a key never written, so a float is never silently truncated.
// Main thread only.
#include <map>
#include <string>
#include <variant>

namespace engine {

struct EngineConfig;

class PrefStore {
public:
    // The file name used inside the configuration folder.
    static constexpr const char* kFileName = "prefs.json";

    // Binds the store to filePath and reads it (see above for missing or damaged files).
    explicit PrefStore(std::string filePath);
    // SystemInfo::ConfigDirectory(config)/prefs.json, the application's own store file.
    static std::string DefaultPath(const EngineConfig& config);
    // Writes unsaved changes, like Flush().
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // The int under key, or fallback when key is missing or holds a float.
    int GetInt(const std::string& key, int fallback) const;
    // The float under key, or fallback when key is missing or holds an int.
    float GetFloat(const std::string& key, float fallback) const;
    // Stores value as an int under key (replacing any float there).
    void SetInt(const std::string& key, int value);
    // Stores value as a float under key (replacing any int there). NaN and
    // infinities are refused with a warning: JSON cannot hold them.
    void SetFloat(const std::string& key, float value);
    // True when key holds a value of either type.
    bool HasKey(const std::string& key) const;
    // Removes key; a missing key is no error.
    void DeleteKey(const std::string& key);
    // Removes every key (tests and a full reset); the file follows at the next Flush.
    void DeleteAll();

    // Writes all values to the file now if anything changed since the last
    // write. Returns false (and logs a warning, keeping the changes in memory
    // for a later try) when the file cannot be written.
    bool Flush();
    // True when values changed since the last successful write.
    bool HasUnsavedChanges() const { return dirty_; }
    // The file this store reads and writes.
    const std::string& FilePath() const { return path_; }

private:
    using Value = std::variant<int, float>;

    void Load();
    void SetAside(const std::string& reason);

    std::string path_;
    std::map<std::string, Value> values_;
    bool dirty_ = false;
};

}  // namespace engine
