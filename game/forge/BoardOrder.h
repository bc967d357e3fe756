#pragma once

#include <cstdint>
#include <span>

#include "forge/TouchRect.h"

// Which weapon of the board is in front of which: a weapon lower on screen stands nearer.

// For each rectangle, how many of the rectangles have their bottom edge (centre y minus half the
// height, truncated) higher on screen: the weapon is drawn over exactly those. ranks has the size
// of rects, at most kMostBoardEntries.
inline constexpr std::size_t kMostBoardEntries = 64;
void depthRanks(std::span<const TouchRect> rects, std::span<std::int32_t> ranks);

// The frontmost of the weapons offered in slot order: the lowest centre on screen, and on equal
// height the later slot.
class FrontmostWeapon {
public:
    void offer(std::int32_t slot, std::int32_t centreY) {
        if (slot_ < 0 || centreY <= centreY_) {
            slot_ = slot;
            centreY_ = centreY;
        }
    }
    std::int32_t slot() const { return slot_; }  // -1 when none was offered

private:
    std::int32_t slot_ = -1;
    std::int32_t centreY_ = 0;
};
