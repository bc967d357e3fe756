/*
 * Splits a number into decimal digits and puts them on a row of sprites. digitCount decides
 * whether the value fits, rowDigits assigns digits to nodes without touching a sprite, and
 * showDigitRow applies that plan.
 */
#include "ui/DigitRow.h"

#include <algorithm>

#include "engine/Sprite.h"
#include "ui/PictureNames.h"

std::int32_t digitCount(std::int32_t value, std::int32_t maxDigits) {
    if (value < 0) return 0;
    // Starts at 1 so that 0 counts as one digit.
    std::int32_t n = 1;
    for (std::int32_t rest = value / 10; rest > 0; rest /= 10) ++n;
    return n <= maxDigits ? n : 0;
}

RowDigits rowDigits(std::int32_t value, std::int32_t width, DigitOrder order) {
    RowDigits row;
    // Keeps every node index below inside the fixed digit array, even for a longer row.
    width = std::clamp(width, 0, kLongestDigitRow);
    row.count = digitCount(value, width);
    row.digit.fill(-1);
    std::int32_t rest = value;
    for (std::int32_t place = 0; place < row.count; ++place) {  // place 0 = ones
        // For 120 with the leading digit first, the ones go to node 2 and the hundreds to node 0.
        const std::int32_t node = order == DigitOrder::OnesFirst ? place : row.count - 1 - place;
        row.digit[node] = rest % 10;
        rest /= 10;
    }
    return row;
}

std::int32_t showDigitRow(std::span<engine::Sprite* const> row, std::int32_t value, const char* format,
                          DigitOrder order, UnusedDigits unused) {
    const RowDigits digits = rowDigits(value, static_cast<std::int32_t>(row.size()), order);
    if (digits.count == 0) return 0;
    for (std::size_t node = 0; node < row.size() && node < digits.digit.size(); ++node) {
        const std::int32_t digit = digits.digit[node];
        if (digit >= 0) {
            row[node]->setImage(numbered(format, digit));
            row[node]->setAnchorPoint({0.0f, 0.0f});
            row[node]->setVisible(true);
        } else if (unused == UnusedDigits::Hide) {
            row[node]->setVisible(false);
        }
    }
    return digits.count;
}
