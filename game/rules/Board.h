#pragma once

#include <cstdint>

#include "state/SaveData.h"

// The anvil the forge plays on: as many slots as the store keeps weapon values for, each holding
// a weapon level 1..33, nothing, or a hammer still at work on a weapon.
inline constexpr std::int32_t kBoardSlots = SaveData::kWeaponSlots;
inline constexpr std::int32_t kEmptySlot = 0;
inline constexpr std::int32_t kHammerAtWork = 10000;
inline constexpr std::int32_t kTopWeaponLevel = 33;

// A touch location in design units as the whole number the board's hit tests work with
// (truncated toward zero). Kept within ±1e9 first, so that a touch far off the screen still
// converts and sums of coordinates cannot overflow; not a number is 0.
std::int32_t boardCoordinate(float designUnits);

inline constexpr bool isWeaponLevel(std::int32_t value) { return value >= 1 && value <= kTopWeaponLevel; }
