#pragma once

#include <cstdint>
#include <span>

#include "book/PageRect.h"
#include "rules/Board.h"

// What the collection book shows, worked out from the store's values without any node, so that
// the pages only load pictures.
namespace bookrules {

inline constexpr std::int32_t kCards = kTopWeaponLevel;  // card k shows weapon k + 1
inline constexpr std::int32_t kColumns = 3;
inline constexpr std::int32_t kRows = 11;
inline constexpr std::int32_t kHammerRows = 5;

// Card k's rectangle in the list's container: row 0 at the top, column 0 at the left.
PageRect cardRect(std::int32_t card);

// How many of the five hammers the book shows as owned, for the hammer level bought.
std::int32_t hammersOwned(std::int32_t markethammer);

}  // namespace bookrules
