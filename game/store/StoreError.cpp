/*
 * Names an error by its dynamic type, so handlers catching std::exception can log its kind.
 */
#include "game/store/StoreError.h"

namespace game {

std::string StoreError::KindOf(const std::exception& error) {
    if (const auto* store = dynamic_cast<const StoreError*>(&error)) return store->KindName();
    return "Error";
}

}  // namespace game
