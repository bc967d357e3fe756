/*
 * Computes the spacing and separator count of numbers grouped in threes.
 */
#include "ui/GroupedDigits.h"

namespace groupeddigits {

float x(float onesX, float pitch, float gap, std::int32_t index) {
    // Indexes 0 to 2 give 0, 3 to 5 give 1.
    const std::int32_t separatorsBetween = index / 3;
    return onesX - pitch * static_cast<float>(index) - gap * static_cast<float>(separatorsBetween);
}

std::int32_t separatorsShown(std::int32_t n) { return n >= 7 ? 2 : n >= 4 ? 1 : 0; }

}  // namespace groupeddigits
