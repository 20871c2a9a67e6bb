#pragma once
// Sets environment variables for one test and puts the old values back
// (or removes them again) when it ends.
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace testing_support {

class EnvGuard {
public:
    EnvGuard() = default;
    // Sets name to value for the guard's lifetime.
    EnvGuard(const char* name, std::optional<std::string> value) { Set(name, std::move(value)); }
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;

    // Sets name to value; no value removes it. The first call for a name keeps its old value.
    void Set(const char* name, std::optional<std::string> value) {
        if (!saved_.count(name)) {
            const char* old = std::getenv(name);
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ~EnvGuard() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

}  // namespace testing_support
