#pragma once

#include <cstdint>

#include "forge/TouchRect.h"

// The two hit tests of the forge board. Both place the weapon's rectangle a by its centre and
// the half size of a slot (width W, height H, halves truncated), spanning a's own width and
// height from that corner, bounds inclusive; a hit is any corner of the other rectangle inside it.
//
// A finger on a weapon: the corners of the 1 x 1 touch rectangle b.
bool touchHitsWeapon(const TouchRect& a, const TouchRect& b, std::int32_t W, std::int32_t H);
// A held weapon dropped on another: b's corners start from b's centre shifted by the held
// weapon's half size, so a held weapon lying wholly inside b without holding a corner misses.
bool weaponHitsWeapon(const TouchRect& a, const TouchRect& b, std::int32_t W, std::int32_t H);
