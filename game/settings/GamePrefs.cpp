/*
 * Stores preferences under the edition's prefix and converts between int and float on the way. The
 * typed getters and setters all pass through Get and Set, which add the prefix and reach the store
 * through Store(). That call opens the game's own file on first use unless a store was supplied.
 */
#include "game/settings/GamePrefs.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>

#include "engine/platform/SystemInfo.h"
#include "engine/prefs/PrefStore.h"
#include "game/GameConfig.h"

namespace game {
namespace {

// Truncation toward zero, clamped so that no float turns into undefined behaviour.
int ToInt(float v) {
    // NaN must go first, since it fails both comparisons below and would reach the cast.
    if (std::isnan(v)) return 0;
    // The largest int rounds up to 2147483648 as a float, so the test needs >= to keep that value
    // from the cast.
    if (v >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (v <= static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

}  // namespace

// The key "english" becomes "ZAPH.Demo.v1.english".
std::string GameEdition::PreferenceKey(const std::string& key) { return std::string(kPrefix) + key; }

std::string GameEdition::SaveDirectory() {
    return (std::filesystem::path(engine::SystemInfo::DataDirectory(GameConfig())) / kSaveFolder).string();
}

GamePrefs::GamePrefs() = default;

GamePrefs::GamePrefs(engine::PrefStore& store) : store_(&store) {}

GamePrefs::~GamePrefs() = default;

engine::PrefStore& GamePrefs::Store() {
    if (!store_) {
        own_ = std::make_unique<engine::PrefStore>(engine::PrefStore::DefaultPath(GameConfig()));
        // store_ only borrows; own_ keeps the opened store alive for the life of this object.
        store_ = own_.get();
    }
    return *store_;
}

float GamePrefs::Get(const std::string& key, float fallback, bool floating) {
    std::string full = GameEdition::PreferenceKey(key);
    if (floating) return Store().GetFloat(full, fallback);
    // The fallback is truncated as well: 2.9 is passed on as 2.
    return static_cast<float>(Store().GetInt(full, ToInt(fallback)));
}

void GamePrefs::Set(const std::string& key, float value, bool floating) {
    std::string full = GameEdition::PreferenceKey(key);
    if (floating) {
        Store().SetFloat(full, value);
    } else {
        Store().SetInt(full, ToInt(value));
    }
}

int GamePrefs::GetInt(const std::string& key, int fallback) {
    // A float holds every whole number exactly up to 16777216; larger ints may be rounded on the
    // way.
    return ToInt(Get(key, static_cast<float>(fallback), false));
}

float GamePrefs::GetFloat(const std::string& key, float fallback) { return Get(key, fallback, true); }

void GamePrefs::SetInt(const std::string& key, int value) { Set(key, static_cast<float>(value), false); }

void GamePrefs::SetFloat(const std::string& key, float value) { Set(key, value, true); }

void GamePrefs::Save() { Store().Flush(); }

Language GamePrefs::PlayerLanguage() {
    // A missing "firstOpen" reads as 0, so a fresh store follows the system language, whatever
    // "english" holds.
    if (GetInt("firstOpen", 0) == 0) return LanguageForSystem(engine::SystemInfo::SystemLanguage());
    return LanguageFromNumber(GetInt("english", 0));
}

}  // namespace game
