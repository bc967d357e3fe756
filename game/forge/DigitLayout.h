#pragma once

#include <cstdint>

#include "ui/NumberDisplay.h"

// Where the forge's number displays put their digit pictures. Each digit is its own image node;
// these are the positions and counts, so that the scene only loads pictures and moves nodes.

// Gold owned: nine digits right-aligned on the ones place, thousands separators between them,
// and the coin icon in front of the number.
inline constexpr std::int32_t kGoldDigits = 9;
inline constexpr NumberPlaces kGoldPlaces{552.0f, 915.0f, 20.0f, 9.0f};
inline constexpr float kGoldIconOffset = 56.0f;  // left of the leading digit
inline constexpr float kGoldIconY = 904.0f;

// Stamina: one or two digits with the label in front of them.
inline constexpr std::int32_t kStaminaDigits = 2;
struct StaminaLayout {
    float digitX[kStaminaDigits];  // most significant first; only the first n are used
    float labelX;
};
inline constexpr float kStaminaDigitY = 979.0f;
inline constexpr float kStaminaLabelY = 977.0f;
StaminaLayout staminaLayout(std::int32_t n);  // n is 1 or 2

// Bonus seconds: up to three digits left-aligned, the seconds unit after them.
inline constexpr std::int32_t kBonusDigits = 3;
inline constexpr float kBonusDigitY = 913.0f;
inline constexpr float kBonusUnitY = 914.0f;
float bonusDigitX(std::int32_t index);  // index 0 = most significant
float bonusUnitX(std::int32_t n);

// The gold a finished weapon paid, rising over it: a coin and up to seven digits centred on the
// weapon, pushed back inside the screen when the weapon is near a side.
inline constexpr std::int32_t kRisingGoldDigits = 7;
inline constexpr std::int32_t kRisingGoldMax = 9999999;
inline constexpr std::int32_t kRisingGoldFrames = 70;  // shown until its counter reaches this
inline constexpr std::int32_t kRisingGoldHeight = 50;  // rising 2 a frame up to this height
inline constexpr std::int32_t kRisingGoldSpeed = 2;
std::int32_t risingGoldHalfWidth(std::int32_t amount);
std::int32_t risingGoldShift(std::int32_t centreX, std::int32_t amount);
struct RisingGoldPlace {
    std::int32_t x;  // left edge of the element
    std::int32_t y;
};
// The left edge of an amount rising over a weapon centred at centreX, kept on the screen; then
// each element's place from it: element 0 is the coin, elements 1..7 the digits (most
// significant first).
std::int32_t risingGoldLeft(std::int32_t centreX, std::int32_t amount);
RisingGoldPlace risingGoldPlaceFrom(std::int32_t left, std::int32_t centreY, std::int32_t rise, std::int32_t element);
