/*
 * Draws a grouped number: the digits go first, and the count they return then sets the separators
 * and the coin.
 */
#include "ui/NumberDisplay.h"

#include "engine/Sprite.h"
#include "ui/GroupedDigits.h"

float NumberPlaces::x(std::int32_t index) const { return groupeddigits::x(onesX, pitch, gap, index); }

std::int32_t NumberDisplay::show(std::int32_t value) const {
    const std::int32_t n = showDigitRow(digits, value, family, DigitOrder::OnesFirst, unused);
    if (n == 0) return 0;
    const std::int32_t shown = groupeddigits::separatorsShown(n);
    for (std::size_t i = 0; i < separators.size(); ++i) separators[i]->setVisible(static_cast<std::int32_t>(i) < shown);
    // One digit puts the coin coinOffset left of onesX; longer numbers push it further left.
    if (coin != nullptr) coin->setPosition(places.leadingX(n) - coinOffset, coinY);
    return n;
}
