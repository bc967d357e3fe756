#pragma once

#include <cstdint>

// The longer numbers of the game (gold, prices): one image node per decimal place, right-aligned
// on the ones, in groups of three with a thousands separator and an extra gap between groups.
namespace groupeddigits {

// The x of node `index` (0 = ones) of such a number of up to nine places.
float x(float onesX, float pitch, float gap, std::int32_t index);

// How many separators a number of n digits shows: the first from 4 digits, the second from 7.
std::int32_t separatorsShown(std::int32_t n);

}  // namespace groupeddigits
