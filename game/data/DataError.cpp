/*
 * Passes the message to std::runtime_error, which returns it from what(), and maps each kind to a
 * fixed string that needs no freeing.
 */
#include "game/data/DataError.h"

namespace game {

DataError::DataError(Kind kind, const std::string& message, std::string file)
    : std::runtime_error(message), kind_(kind), file_(std::move(file)) {}

const char* DataError::KindName() const {
    switch (kind_) {
        case Kind::InvalidOperation: return "InvalidOperation";
        case Kind::InvalidData: return "InvalidData";
        case Kind::JsonReader: return "JsonReader";
    }
    return "DataError";
}

}  // namespace game
