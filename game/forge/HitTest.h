#pragma once

#include <cstdint>

#include "forge/TouchRect.h"

// The two hit tests of the forge board. Both place the weapon's rectangle a by its centre and
// the half size of a slot (width W, height H, halves truncated), spanning a's own width and
// height from that corner, bounds inclusive; a hit is any corner of the other rectangle inside it.
//
// A finger on a weapon: the corners of the 1 x 1 touch rectangle b.
// Inline: the board and the playtest bot test a finger against every weapon, many times a frame.
inline bool touchHitsWeapon(const TouchRect& a, const TouchRect& b, std::int32_t W, std::int32_t H);
// A held weapon dropped on another: b's corners start from b's centre shifted by the held
// weapon's half size, so a held weapon lying wholly inside b without holding a corner misses.
bool weaponHitsWeapon(const TouchRect& a, const TouchRect& b, std::int32_t W, std::int32_t H);

namespace hittest {

// 64-bit arithmetic: a touch far off the screen must not overflow the corner sums.
struct Box {
    std::int64_t left, bottom, width, height;

    bool contains(std::int64_t x, std::int64_t y) const {
        return left <= x && x <= left + width && bottom <= y && y <= bottom + height;
    }
    bool containsACornerOf(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h) const {
        return contains(x, y) || contains(x, y + h) || contains(x + w, y) || contains(x + w, y + h);
    }
};

inline Box weaponBox(const TouchRect& a, std::int32_t W, std::int32_t H) {
    return {std::int64_t{a.x} - W / 2, std::int64_t{a.y} - H / 2, a.width, a.height};
}

}  // namespace hittest

inline bool touchHitsWeapon(const TouchRect& a, const TouchRect& b, std::int32_t W, std::int32_t H) {
    return hittest::weaponBox(a, W, H).containsACornerOf(b.x, b.y, b.width, b.height);
}
