/*
 * Keeps typed numbers in a map and mirrors them to a JSON file. The constructor reads the file
 * once; after that the getters and setters touch only memory, and a change marks the map dirty.
 * Flush writes the whole map while it is dirty, and the destructor calls it a last time. Loading
 * leaves the store clean, so opening and closing it without a change writes no preferences.
 */
#include "engine/prefs/PrefStore.h"


#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/OutsideJson.h"
#include "engine/files/AtomicFile.h"
#include "engine/platform/SystemInfo.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string ErrnoText() { return std::strerror(errno); }

// The shortest decimal that reads back as the same float ("0.3", not
// "0.30000001192092896"), as a double for the JSON writer.
double ShortestDouble(float value) {
    char buffer[32];
#ifdef __EMSCRIPTEN__
    // The browser build's C++ library has no floating-point to_chars: the
    // fewest significant digits that read back as the same float.
    for (int digits = 1; digits <= 9; ++digits) {
        // For 0.3f one digit gives "0.3", which reads back as the same float, so the loop stops at
        // once; nine digits are enough for any finite float.
        std::snprintf(buffer, sizeof(buffer), "%.*g", digits, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) break;
    }
    return std::strtod(buffer, nullptr);
#else
    // to_chars without a precision picks the shortest text that reads back as this float. Reading
    // that text as a double gives 0.3, where a plain cast would carry the float's rounding error
    // into the file.
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    double out = value;
    std::from_chars(buffer, result.ptr, out);
    return out;
#endif
}

// The stamp sorts by time as text and has no character that needs care in a file name.
std::string LocalTimeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof(buffer), "%Y%m%d-%H%M%S", &local);
    return buffer;
}

}  // namespace

PrefStore::PrefStore(std::string filePath) : path_(std::move(filePath)) { Load(); }

std::string PrefStore::DefaultPath(const EngineConfig& config) {
    return (fs::path(SystemInfo::ConfigDirectory(config)) / kFileName).string();
}

// Nobody can receive the result here, so a failed write shows only as Flush's warning.
PrefStore::~PrefStore() { Flush(); }

int PrefStore::GetInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (const int* value = std::get_if<int>(&it->second)) return *value;
    return fallback;
}

float PrefStore::GetFloat(const std::string& key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (const float* value = std::get_if<float>(&it->second)) return *value;
    return fallback;
}

void PrefStore::SetInt(const std::string& key, int value) {
    auto it = values_.find(key);
    // Variants compare the held type before the value: an int 1 over a stored float 1.0 counts as
    // a change, while the same int again leaves the store clean and saves a write.
    if (it != values_.end() && it->second == Value(value)) return;
    values_[key] = value;
    dirty_ = true;
}

void PrefStore::SetFloat(const std::string& key, float value) {
    // A refused value leaves the key's earlier value and the dirty flag as they were.
    if (!std::isfinite(value)) {
        Log::Warning("[Prefs] refused a value that is not a finite number for " + key);
        return;
    }
    auto it = values_.find(key);
    if (it != values_.end() && it->second == Value(value)) return;
    values_[key] = value;
    dirty_ = true;
}

bool PrefStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

void PrefStore::DeleteKey(const std::string& key) {
    if (values_.erase(key) != 0) dirty_ = true;
}

void PrefStore::DeleteAll() {
    values_.clear();
    // Set even when the map was already empty, so the next Flush writes an empty object over
    // whatever the file holds.
    dirty_ = true;
}

bool PrefStore::Flush() {
    if (!dirty_) return true;
    json root = json::object();
    for (const auto& [key, value] : values_) {
        if (const int* i = std::get_if<int>(&value)) {
            root[key] = *i;
        } else {
            // A whole float such as 2.0f is written as "2.0", not "2", and that decimal point is
            // what makes Load read it back as a float instead of an int.
            root[key] = ShortestDouble(std::get<float>(value));
        }
    }
    std::string text = root.dump(2) + "\n";

    std::string error;
    if (!WriteFileAtomically(path_, text, error)) {
        Log::Warning("[Prefs] " + error);
        // The dirty flag stays set, so the next Flush tries the whole map again.
        return false;
    }
    dirty_ = false;
    return true;
}

void PrefStore::Load() {
    values_.clear();
    dirty_ = false;
    std::error_code ec;
    // With an error code the check does not throw; a lookup that fails counts as a missing file.
    if (!fs::exists(path_, ec)) return;  // never written: every key at its fallback

    std::ifstream in(path_, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    if (!in || in.bad()) {
        SetAside("it cannot be read");
        return;
    }
    std::string problem;
    json root = ParseOutsideJson(text.str(), &problem);
    if (root.is_discarded()) {
        SetAside("it is " + problem);
        return;
    }
    if (!root.is_object()) {
        SetAside("it does not hold an object of keys");
        return;
    }
    // Values gather in a local map and replace values_ only after the last key passes, so one bad
    // entry never leaves a half-loaded store.
    std::map<std::string, Value> read;
    for (const auto& [key, value] : root.items()) {
        // The JSON number's own kind decides the type: 5 becomes an int and 5.0 a float. Unsigned
        // numbers count as integers here too.
        if (value.is_number_integer()) {
            // Both signed and unsigned JSON integers must fit a 32-bit int.
            bool fits = value.is_number_unsigned()
                            ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                            : (value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                               value.get<std::int64_t>() <= std::numeric_limits<int>::max());
            // 3000000000 is above 2147483647, so it condemns the whole file instead of being
            // wrapped or clamped.
            if (!fits) {
                SetAside("the int under \"" + key + "\" is out of range");
                return;
            }
            read[key] = static_cast<int>(value.get<std::int64_t>());
        } else if (value.is_number_float()) {
            double d = value.get<double>();
            if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
                SetAside("the float under \"" + key + "\" is out of range");
                return;
            }
            read[key] = static_cast<float>(d);
        } else {
            SetAside("the value under \"" + key + "\" is not a number");
            return;
        }
    }
    values_ = std::move(read);
}

// Called by Load for each kind of damage. It leaves the store empty and clean, so after the rename
// no file stands at path_ until a change is flushed.
void PrefStore::SetAside(const std::string& reason) {
    // Keep the damaged file for a person to look at; start with no key written.
    std::string aside = path_ + ".damaged-" + LocalTimeStamp();
    std::error_code ec;
    // Two damaged files within one second would share a name, so later ones get "-1", "-2" and so
    // on, up to a bounded number of tries.
    for (int n = 1; fs::exists(aside, ec) && n < 1000; ++n) {
        aside = path_ + ".damaged-" + LocalTimeStamp() + "-" + std::to_string(n);
    }
    if (std::rename(path_.c_str(), aside.c_str()) == 0) {
        Log::Warning("[Prefs] " + path_ + " is damaged (" + reason + "); kept it as " + aside +
                     " and started with default preferences");
    } else {
        Log::Warning("[Prefs] " + path_ + " is damaged (" + reason + ") and cannot be moved aside (" +
                     ErrnoText() + "); started with default preferences");
    }
    values_.clear();
    dirty_ = false;
}

}  // namespace engine
