/*
 * Holds the rules of the four market upgrades: their current values, caps, prices and steps, all
 * kept in SaveData. A purchase reads priceOf before it calls step, because the price is looked up
 * by the value the step starts from.
 */
#include "market/MarketUpgrades.h"

#include "state/SaveData.h"

namespace marketupgrades {

namespace {

// Stamina speed counts down to its cap; the other three count up.
constexpr std::int32_t kSpeedCap = 2;
constexpr std::int32_t kMaximumCap = 15;
constexpr std::int32_t kBonusCap = 200;
constexpr std::int32_t kHammerCap = 22;

constexpr std::int32_t kSmallBonusStepUpTo = 99;
constexpr std::int32_t kSmallBonusStep = 10;
constexpr std::int32_t kLargeBonusStep = 20;

}  // namespace

std::int32_t valueOf(const SaveData& savedata, std::int32_t row) {
    switch (row) {
        case kStaminaSpeed: return savedata.getmarkethpspeed();
        case kStaminaMaximum: return savedata.getmarkethpfull();
        case kGoldBonus: return savedata.getmarketmoneyup();
        case kHammer: return savedata.getmarkethammer();
        default: return 0;
    }
}

// Tests for equality, so the steps have to land exactly on the cap. An unknown row counts as
// maxed.
bool isMaxed(const SaveData& savedata, std::int32_t row) {
    switch (row) {
        case kStaminaSpeed: return savedata.getmarkethpspeed() == kSpeedCap;
        case kStaminaMaximum: return savedata.getmarkethpfull() == kMaximumCap;
        case kGoldBonus: return savedata.getmarketmoneyup() == kBonusCap;
        case kHammer: return savedata.getmarkethammer() == kHammerCap;
        default: return true;
    }
}

// For a maxed row 0 means that there is no next step, not that it is free; the popup's pressable
// rules such rows out.
std::int32_t priceOf(const SaveData& savedata, std::int32_t row) {
    if (isMaxed(savedata, row)) return 0;
    const std::int32_t value = valueOf(savedata, row);
    switch (row) {
        case kStaminaSpeed: return savedata.getmarketprice1(value);
        case kStaminaMaximum: return savedata.getmarketprice2(value);
        case kGoldBonus: return savedata.getmarketprice3(value);
        case kHammer: return savedata.getmarketprice4(value);
        default: return 0;
    }
}

// Checks neither cap nor gold; the popup does both beforehand.
void step(SaveData& savedata, std::int32_t row) {
    switch (row) {
        case kStaminaSpeed: savedata.addmarkethpspeed(-1); break;
        case kStaminaMaximum: savedata.addmarkethpfull(1); break;
        case kGoldBonus:
            // From 90 the bonus goes to 100, from 100 to 120, then on by 20 to exactly 200.
            if (savedata.getmarketmoneyup() > kSmallBonusStepUpTo) {
                savedata.addmarketmoneyup(kLargeBonusStep);
            } else {
                savedata.addmarketmoneyup(kSmallBonusStep);
            }
            break;
        case kHammer: savedata.addmarkethammer(1); break;
        default: break;
    }
}

std::int32_t hammerPicture(std::int32_t markethammer) {
    if (markethammer < 1) return 0;
    if (markethammer <= 3) return 1;
    if (markethammer <= 5) return 2;
    if (markethammer <= 7) return 3;
    if (markethammer <= 9) return 4;
    return 5;
}

// The first levels of pictures 2 to 5, to be changed together with the bands in hammerPicture.
bool opensNewHammerPicture(std::int32_t markethammer) {
    return markethammer == 4 || markethammer == 6 || markethammer == 8 || markethammer == 10;
}

}  // namespace marketupgrades
