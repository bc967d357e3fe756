/*
 * Lays the weapon cards out on a fixed grid and turns a hammer level into the number of hammers
 * shown.
 */
#include "book/BookRules.h"

#include <algorithm>
#include <cmath>

namespace bookrules {

namespace {

constexpr std::int32_t kCardLeft = 14;
constexpr std::int32_t kColumnStep = 184;
constexpr std::int32_t kTopRowY = 2433;
constexpr std::int32_t kRowStep = 238;
constexpr std::int32_t kCardSize = 170;

}  // namespace

// Rows go down while y grows upwards: card 32 is row 10, column 2, so x = 14 + 368 = 382 and y =
// 2433 - 2380 = 53.
PageRect cardRect(std::int32_t card) {
    const std::int32_t row = card / kColumns;
    const std::int32_t column = card % kColumns;
    return {kCardLeft + kColumnStep * column, kTopRowY - kRowStep * row, kCardSize, kCardSize};
}

std::int32_t hammersOwned(std::int32_t markethammer) {
    // A new hammer picture comes with the hammer levels 4, 6, 8 and 10.
    if (markethammer <= 0) return 0;
    if (markethammer <= 3) return 1;
    if (markethammer <= 5) return 2;
    if (markethammer <= 7) return 3;
    if (markethammer <= 9) return 4;
    return kHammerRows;
}

}  // namespace bookrules
