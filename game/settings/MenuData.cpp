/*
 * Looks the record up through the running GameServices on each call, caching nothing.
 */
#include "game/settings/MenuData.h"

#include <stdexcept>

#include "game/GameServices.h"

namespace game {

MenuData& MenuData::Shared() {
    return GameServices::Run().menuData;
}

}  // namespace game
