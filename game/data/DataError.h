#pragma once
// The one error raised while game data is read: the four content tables, the
// scene's start values and the scene lists. It carries a fixed message that
// already begins with its area tag, the kind of failure, and the data file it
// is about, so that the entry point can log one line, tell the player which
// file is damaged, and the tests can tell the failures apart.
#include <stdexcept>
#include <string>

namespace game {

class DataError : public std::runtime_error {
public:
    enum class Kind {
        InvalidOperation,  // something the scene must provide is not there
        InvalidData,       // the text is JSON, but empty, null, misnumbered or not enough for a game
        JsonReader,        // the text is not JSON, or not JSON of the record's shape
    };

    DataError(Kind kind, const std::string& message, std::string file = "");

    Kind kind() const { return kind_; }
    // Short name of the kind for log lines ("InvalidData").
    const char* KindName() const;
    // The data file at fault as found under the assets ("Json/newtech.json"); empty when unknown.
    const std::string& file() const { return file_; }
    // Names the file unless a more precise one is already named (for rethrowing).
    void SetFileIfUnknown(const std::string& file) {
        if (file_.empty()) file_ = file;
    }

private:
    Kind kind_;
    std::string file_;
};

}  // namespace game
