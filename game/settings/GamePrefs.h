#pragma once
// The only way to a preference or to the save folder. Every key is stored
// under the edition's prefix, and the save file lives in the edition's own
// folder of the data directory, so two editions never read each other's data.
#include <memory>
#include <string>

#include "game/settings/Language.h"

namespace engine {
class PrefStore;
}

namespace game {

class GameEdition {
public:
    static constexpr const char* kPrefix = "ZAPH.Demo.v1.";
    static constexpr const char* kSaveFolder = "saves";
    // The save folder's name before the first release; moved at start.
    static constexpr const char* kOldSaveFolder = "demo-v1";
    // kPrefix followed by key.
    static std::string PreferenceKey(const std::string& key);
    // The data directory joined with kSaveFolder.
    static std::string SaveDirectory();
};

// Reached through the run's GameServices; one per run.
class GamePrefs {
public:
    // Over the game's own file in the data directory, opened on first use.
    GamePrefs();
    // Over store, which must outlive this (tests and tools bring their own).
    explicit GamePrefs(engine::PrefStore& store);
    ~GamePrefs();
    GamePrefs(const GamePrefs&) = delete;
    GamePrefs& operator=(const GamePrefs&) = delete;

    // The one pair that touches the store. Ints travel as floats; int reads
    // and writes truncate toward zero.
    float Get(const std::string& key, float fallback, bool floating);
    void Set(const std::string& key, float value, bool floating);
    int GetInt(const std::string& key, int fallback);
    float GetFloat(const std::string& key, float fallback);
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    // Writes every preference to disk now.
    void Save();
    // The player's language as the game would choose it, read without writing
    // anything: before the first start is done, the system's.
    Language PlayerLanguage();

    // The store in use.
    engine::PrefStore& Store();

private:
    engine::PrefStore* store_ = nullptr;
    std::unique_ptr<engine::PrefStore> own_;
};

}  // namespace game
