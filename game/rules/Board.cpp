/*
 * Converts touch coordinates to integers; NaN is caught first because clamp would let it through.
 */
#include "rules/Board.h"

#include <algorithm>
#include <cmath>

std::int32_t boardCoordinate(float designUnits) {
    constexpr float kFarOff = 1.0e9f;
    if (std::isnan(designUnits)) return 0;
    return static_cast<std::int32_t>(std::clamp(designUnits, -kFarOff, kFarOff));
}
