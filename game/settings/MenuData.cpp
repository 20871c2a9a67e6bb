#include "game/settings/MenuData.h"

namespace game {

MenuData& MenuData::Shared() {
    static MenuData data;
    return data;
}

}  // namespace game
