#pragma once

#include <cstdint>
#include <span>

#include "engine/Geometry.h"
#include "ui/DigitRow.h"

namespace engine {
class Sprite;
}

// Where the digits of a longer number sit, right-aligned: one node per decimal place, the ones at
// onesX and each higher place one pitch further left, with an extra gap at each thousands
// separator.
struct NumberPlaces {
    float onesX;
    float y;
    float pitch;
    float gap = 0.0f;

    float x(std::int32_t index) const;  // node `index`, 0 = the ones
    float leadingX(std::int32_t n) const { return x(n - 1); }  // the first digit of n
};

// A number of the game's screens: its digit pictures (ones first), the thousands separators
// shown from 4 and 7 digits, and the coin (or label) in front of it, which follows the number's
// length.
struct NumberDisplay {
    std::span<engine::Sprite* const> digits;      // ones first
    std::span<engine::Sprite* const> separators;  // the first, then the second; may be fewer
    engine::Sprite* coin = nullptr;               // nullptr: none
    const char* family = "number/%i.png";
    UnusedDigits unused = UnusedDigits::Hide;
    NumberPlaces places{};
    float coinOffset = 0.0f;  // how far the coin sits left of the leading digit
    float coinY = 0.0f;

    // Shows value and returns its digit count; 0 when the digits cannot show it (negative, or
    // too long), which leaves the whole display as it was.
    std::int32_t show(std::int32_t value) const;
};
