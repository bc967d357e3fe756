/*
 * Finds the highest value in a row of slots under three rules. The row {0, 5, 50, 10000} gives 5,
 * 50 and 50 in the order below, an empty one 1, 0 and 1.
 */
#include "rules/BestOnBoard.h"

#include <algorithm>

#include "rules/Board.h"

std::int32_t bestWeaponLevel(std::span<const std::int32_t> slots) {
    std::int32_t best = 1;
    for (const std::int32_t value : slots) {
        if (isWeaponLevel(value) && value > best) best = value;
    }
    return best;
}

std::int32_t highestStoredLevel(std::span<const std::int32_t> slots) {
    std::int32_t highest = 0;
    for (const std::int32_t value : slots) {
        if (value > highest && value != kHammerAtWork) highest = value;
    }
    return highest;
}

std::int32_t bestStoredLevel(std::span<const std::int32_t> slots) { return std::max(1, highestStoredLevel(slots)); }
