#include "game/data/DataError.h"

#include "engine/core/Utf8.h"

namespace game {

DataError::DataError(Kind kind, const std::string& message, std::string file)
    // The message may quote the file's own bytes (a parser's report of what it
    // read last, cut inside a character): it is shown, logged and dumped as JSON.
    : std::runtime_error(engine::ValidUtf8(message)), kind_(kind), file_(std::move(file)) {}

const char* DataError::KindName() const {
    switch (kind_) {
        case Kind::InvalidOperation: return "InvalidOperation";
        case Kind::InvalidData: return "InvalidData";
        case Kind::JsonReader: return "JsonReader";
    }
    return "DataError";
}

}  // namespace game
