#pragma once
// An error raised by the store layer or by the account session code around
// it: a fixed message and the name of its kind, which is all a log line of
// the session names (never the message, which may carry account details).
#include <stdexcept>
#include <string>

namespace game {

class StoreError : public std::runtime_error {
public:
    // Kinds raised by the game's own code.
    static constexpr const char* kInvalidOperation = "InvalidOperation";  // a call made without what it needs
    static constexpr const char* kStoreUnavailable = "StoreUnavailable";  // the service cannot be reached or refused
    static constexpr const char* kSceneLoad = "SceneLoad";                // a scene could not be opened

    StoreError(std::string kind, const std::string& message) : std::runtime_error(message), kind_(std::move(kind)) {}
    const std::string& KindName() const { return kind_; }

    // The kind name of any error for one-line log entries: a StoreError's own
    // kind, "Error" for anything else.
    static std::string KindOf(const std::exception& error);

private:
    std::string kind_;
};

}  // namespace game
