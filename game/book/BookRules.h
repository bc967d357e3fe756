#pragma once

#include <cstdint>
#include <span>

#include "book/ScroolRect.h"

// What the collection book shows, worked out from the store's values without any node, so that
// the pages only load pictures.
namespace bookrules {

inline constexpr std::int32_t kCards = 33;  // card k shows weapon k + 1
inline constexpr std::int32_t kColumns = 3;
inline constexpr std::int32_t kRows = 11;
inline constexpr std::int32_t kSlots = 30;              // places on the anvil
inline constexpr std::int32_t kHammerAtWork = 10000;    // a slot whose weapon is still being made
inline constexpr std::int32_t kHammerRows = 5;

// Card k's rectangle in the list's container: row 0 at the top, column 0 at the left.
ScroolRect cardRect(std::int32_t card);

// The best weapon on the anvil, from the 30 slot values: a hammer at work is no weapon, and an
// empty anvil gives 0. Every weapon up to it counts as known in the book.
std::int32_t highestLevel(std::span<const std::int32_t> slots);

// A touch position in design units as a whole coordinate of the hit tests: truncated toward
// zero, held far inside the 32-bit range so that sums of coordinates cannot overflow.
std::int32_t hitCoordinate(float designUnits);

// How many of the five hammers the book shows as owned, for the hammer level bought.
std::int32_t hammersOwned(std::int32_t markethammer);

}  // namespace bookrules
