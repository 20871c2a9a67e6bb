#pragma once

namespace game {

// The int `kind` of a cell.
enum BlockKind {
    Empty = 0,
    Culture = 1,
    Food = 2,
    Industry = 3,
    Wonder = 4,
    Beast = 5,
    War = 6,
    Bomb = 7,
};

}  // namespace game
