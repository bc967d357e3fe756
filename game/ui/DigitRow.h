#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace engine {
class Sprite;
}

// A number shown as a row of digit pictures, one image node per decimal place. Every number
// display of the game (gold, prices, stamina, bonus seconds, the rising gold) draws through this.

enum class DigitOrder {
    MostSignificantFirst,  // the row's first node shows the leading digit
    OnesFirst,             // the row's first node shows the ones
};

inline constexpr std::int32_t kLongestDigitRow = 9;

// How many digits value has, or 0 when the display cannot show it (negative, or longer than
// maxDigits): such a value leaves the display unchanged.
std::int32_t digitCount(std::int32_t value, std::int32_t maxDigits);

// What each node of a row of `width` places shows for value: a digit 0..9, or -1 for a node the
// number does not reach. `count` is 0 when the row cannot show the value (negative, or more
// digits than the row has): such a value leaves the display as it was.
struct RowDigits {
    std::int32_t count = 0;
    std::array<std::int32_t, kLongestDigitRow> digit{};
};
RowDigits rowDigits(std::int32_t value, std::int32_t width, DigitOrder order);

enum class UnusedDigits { Hide, Keep };

// Shows value on row: each digit as the picture `format` names for it (e.g. "number/%i.png"),
// anchored at its lower-left corner and shown; nodes past the number hidden unless kept.
// Returns how many digits are shown, 0 when the value cannot be (nothing is touched then).
std::int32_t showDigitRow(std::span<engine::Sprite* const> row, std::int32_t value, const char* format,
                          DigitOrder order, UnusedDigits unused = UnusedDigits::Hide);
