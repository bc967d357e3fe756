/*
 * Turns digit counts and amounts into screen coordinates and keeps no state between calls. For
 * rising gold, risingGoldLeft joins the half width and the edge shift into one left edge, from
 * which risingGoldPlaceFrom places each element.
 */
#include "forge/DigitLayout.h"

namespace {

constexpr float kBonusFirstX = 162.0f;
constexpr float kBonusStep = 25.0f;
constexpr float kBonusUnitBaseX = 190.0f;

constexpr std::int32_t kRisingCoinOffset = 32;
constexpr std::int32_t kRisingStep = 18;
constexpr std::int32_t kScreenWidth = 640;

}  // namespace

StaminaLayout staminaLayout(std::int32_t n) {
    if (n == 2) return {{141.0f, 161.0f}, 81.0f};
    return {{155.0f, 0.0f}, 88.0f};
}

float bonusDigitX(std::int32_t index) { return kBonusFirstX + kBonusStep * static_cast<float>(index); }

// Two digits end at 187 and put the unit at 215; three end at 212 and put it at 240.
float bonusUnitX(std::int32_t n) { return kBonusUnitBaseX + kBonusStep * static_cast<float>(n - 1); }

std::int32_t risingGoldHalfWidth(std::int32_t amount) {
    if (amount < 10) return 5;
    if (amount < 100) return 14;
    if (amount < 1000) return 23;
    if (amount < 10000) return 32;
    if (amount < 100000) return 41;
    if (amount < 1000000) return 50;
    if (amount < 10000000) return 59;
    // From eight digits up the half width is 0, so the left edge is the centre itself.
    return 0;
}

std::int32_t risingGoldShift(std::int32_t centreX, std::int32_t amount) {
    // Half the width of an amount of 3..7 digits with its coin; shorter ones always fit.
    std::int32_t reach = 0;
    if (amount >= 100 && amount < 1000) reach = 55;
    else if (amount >= 1000 && amount < 10000) reach = 64;
    else if (amount >= 10000 && amount < 100000) reach = 73;
    else if (amount >= 100000 && amount < 1000000) reach = 82;
    else if (amount >= 1000000 && amount < 10000000) reach = 91;
    if (reach == 0) return 0;
    std::int32_t shift = 0;
    // With 1234 at centre 40 the reach is 64 and the shift 24; the left edge becomes 40 - 32 + 24
    // = 32, which puts the coin at 0.
    if (centreX - reach < 0) shift += reach - centreX;
    // At centre 600 the same amount shifts by -25, so its reach ends at 639.
    if (centreX + reach + 1 > kScreenWidth) shift += (kScreenWidth - (reach + 1)) - centreX;
    return shift;
}

std::int32_t risingGoldLeft(std::int32_t centreX, std::int32_t amount) {
    return centreX - risingGoldHalfWidth(amount) + risingGoldShift(centreX, amount);
}

RisingGoldPlace risingGoldPlaceFrom(std::int32_t left, std::int32_t centreY, std::int32_t rise, std::int32_t element) {
    const std::int32_t x = element == 0 ? left - kRisingCoinOffset : left + kRisingStep * element;
    return {x, centreY + rise};
}
