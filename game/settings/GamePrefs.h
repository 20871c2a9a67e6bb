#pragma once
// The only way to a preference or to the save folder. Every key is stored
// under the edition's prefix, and the save file lives in the edition's own
// folder of the data directory, so two editions never read each other's data.
#include <string>

namespace engine {
class PrefStore;
}

namespace game {

class GameEdition {
public:
    static constexpr const char* kPrefix = "ZAPH.Demo.v1.";
    static constexpr const char* kSaveFolder = "demo-v1";
    // kPrefix followed by key.
    static std::string PreferenceKey(const std::string& key);
    // The data directory joined with kSaveFolder.
    static std::string SaveDirectory();
};

class GamePrefs {
public:
    // The one pair that touches the store. Ints travel as floats; int reads
    // and writes truncate toward zero.
    static float Get(const std::string& key, float fallback, bool floating);
    static void Set(const std::string& key, float value, bool floating);
    static int GetInt(const std::string& key, int fallback);
    static float GetFloat(const std::string& key, float fallback);
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    // Writes every preference to disk now.
    static void Save();

    // The store in use: by default the game's own file in the data directory,
    // opened on first use. Tests hand in their own (nullptr returns to the default).
    static engine::PrefStore& Store();
    static void UseStore(engine::PrefStore* store);
};

}  // namespace game
