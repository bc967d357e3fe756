/*
 * Works out the layout of nodes that come in rows from their index.
 */
#include "forge/ForgeLayout.h"

#include "forge/DigitLayout.h"

namespace forgelayout {

NodeLayout goldDigit(int index) {
    return {nullptr, false, kCentre, {kGoldPlaces.x(index), kGoldPlaces.y}, 200 + index, true};
}

// The coin lies on top at 120, the seventh digit lowest at 113.
NodeLayout risingGold(int element) { return {"number/getgold.png", false, kCentre, {0, 0}, 120 - element, false}; }

NodeLayout bonusDigit(int index) {
    return {nullptr, false, kCentre, {bonusDigitX(index), kBonusDigitY}, 203 - index, true};
}

}  // namespace forgelayout
