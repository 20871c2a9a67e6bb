#pragma once
// The one error raised while game data is read: the four content tables, the
// scene's start values and the scene lists. It carries a fixed message that
// already begins with its area tag, and the kind of failure, so that the
// entry point can log one line and the tests can tell the failures apart.
#include <stdexcept>
#include <string>

namespace game {

class DataError : public std::runtime_error {
public:
    enum class Kind {
        InvalidOperation,  // something the scene must provide is not there
        InvalidData,       // the text is JSON, but empty, null or misnumbered
        JsonReader,        // the text is not JSON, or not JSON of the record's shape
    };

    DataError(Kind kind, const std::string& message);

    Kind kind() const { return kind_; }
    // Short name of the kind for log lines ("InvalidData").
    const char* KindName() const;

private:
    Kind kind_;
};

}  // namespace game
