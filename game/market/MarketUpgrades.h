#pragma once

#include <cstdint>

class SaveData;

// The four upgrades the market sells for gold, rows 1 to 4 of its panel. Each is one integer of
// the store that the forge reads; a purchase moves it one step towards its cap and charges the
// price of the step it starts from.
namespace marketupgrades {

enum Row : std::int32_t {
    kStaminaSpeed = 0,    // "markethpspeed": seconds per stamina point, 10 down to 2
    kStaminaMaximum = 1,  // "markethpfull": 5 up to 15
    kGoldBonus = 2,       // "marketmoneyup": percent, 0 up to 200
    kHammer = 3,          // "markethammer": 1 up to 22
};
inline constexpr std::int32_t kRows = 4;

// What the board must hold for the market to offer more: the hammer row is for sale once a weapon
// of kLevelForHammer is on it, the bonus-time advertisement once one of kLevelForBonusOffer is.
inline constexpr std::int32_t kLevelForHammer = 10;
inline constexpr std::int32_t kLevelForBonusOffer = 7;

std::int32_t valueOf(const SaveData& savedata, std::int32_t row);

// A row at its cap has no next step and no price, and its button cannot be pressed.
bool isMaxed(const SaveData& savedata, std::int32_t row);

// The price of the row's next step, from the economy tables; 0 for a maxed row.
std::int32_t priceOf(const SaveData& savedata, std::int32_t row);

// One step of the upgrade through the store's adding setters. The gold bonus rises by 10 while it
// is 99 or less and by 20 from 100 on: exactly one of the two, so 90 becomes 100 and 100 becomes 120.
void step(SaveData& savedata, std::int32_t row);

// The hammer picture "ingame/hammer%i.png" of a hammer level: 1 for 1-3, 2 for 4-5, 3 for 6-7,
// 4 for 8-9, 5 from 10; 0 below 1.
std::int32_t hammerPicture(std::int32_t markethammer);

// The hammer levels whose purchase unlocks a new hammer picture (and marks the book's hammer page).
bool opensNewHammerPicture(std::int32_t markethammer);

}  // namespace marketupgrades
