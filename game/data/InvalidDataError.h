#pragma once
// The error for data that is well-formed text but not acceptable content: a
// save slot out of range, a table that is missing, a member of the wrong
// type. Carries a fixed player-language message.
#include <stdexcept>
#include <string>

namespace game {

class InvalidDataError : public std::runtime_error {
public:
    explicit InvalidDataError(const std::string& message) : std::runtime_error(message) {}
    // Short name of the kind, for one-line log entries.
    static constexpr const char* KindName() { return "InvalidDataError"; }
};

}  // namespace game
