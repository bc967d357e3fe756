/*
 * Derives hammer tier and payout from the arguments alone.
 */
#include "forge/ForgeRules.h"

#include <algorithm>

std::int32_t hammerTier(std::int32_t markethammer, std::int32_t currentTier) {
    if (markethammer < 1) return currentTier;
    if (markethammer <= 3) return 1;
    if (markethammer <= 5) return 2;
    if (markethammer <= 7) return 3;
    if (markethammer <= 9) return 4;
    return 5;
}

std::int32_t weaponPayout(std::int32_t levelGold, std::int32_t marketmoneyup) {
    const std::int64_t base = levelGold;
    // The base is cut to whole tenths first: 57 gold with a bonus of 30 pays 57 + 5 * 30 / 10 =
    // 72.
    const std::int64_t gold = base + ((base / 10) * marketmoneyup) / 10;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(gold, INT32_MIN, INT32_MAX));
}
