#pragma once

#include <cstdint>

#include "rules/Board.h"

// The size of each weapon's picture on the board, in design units, which is also its hit
// rectangle. Levels run from 1 to 33; anything else (an empty slot, a value no weapon has) is
// 0 x 0, so it can neither be touched nor cover another weapon.
struct WeaponSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

WeaponSize weaponSize(std::int32_t level);
