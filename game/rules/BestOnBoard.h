#pragma once

#include <cstdint>
#include <span>

// "The best weapon on the board", as the screens that ask it have always counted it. They differ
// on a slot holding a value no weapon has (a bad stored value) and on an empty board, so each
// count keeps its own name; a working hammer never counts.

// The forge (the level a new weapon is drawn against, the market's marker): the highest real
// weapon level 1..33 on the board, 1 when there is none.
std::int32_t bestWeaponLevel(std::span<const std::int32_t> slots);

// The book (every weapon up to it counts as known): the highest value on the board that is no
// working hammer, whatever it is; 0 for an empty board.
std::int32_t highestStoredLevel(std::span<const std::int32_t> slots);

// The advertisement's gold and the settings' layout: the same highest value, but at least 1.
std::int32_t bestStoredLevel(std::span<const std::int32_t> slots);
