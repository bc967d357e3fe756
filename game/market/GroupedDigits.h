#pragma once

#include <cstdint>

// Where the digits of the market's and the advertisement gold popup's longer numbers sit: one
// image node per decimal place, right-aligned on the ones, in groups of three with an extra gap
// at each thousands separator.
namespace groupeddigits {

// The x of node `index` (0 = ones) of such a number of up to nine places.
float x(float onesX, float pitch, float gap, std::int32_t index);

}  // namespace groupeddigits
