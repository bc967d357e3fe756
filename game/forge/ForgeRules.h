#pragma once

#include <cstdint>

// Small rules of the forge that need no scene.

// "bonustimecnt" while bonus time runs; a discovery from level 8 up during it sets the seconds
// left to 50, and the first one outside it announces a bonus.
inline constexpr std::int32_t kBonusRunning = 3;
inline constexpr std::int32_t kBonusExtension = 50;
inline constexpr std::int32_t kFirstBonusLevel = 8;
// The first weapon of these levels: the bonus tutorial, the hint at the market button; new
// weapons are announced from kFirstPopupLevel up.
inline constexpr std::int32_t kBonusTutorialLevel = 7;
inline constexpr std::int32_t kHintLevel = 10;
inline constexpr std::int32_t kFirstPopupLevel = 3;

// The hammer tier 1..5 that picks the make button's and the working hammers' pictures, from the
// hammer level bought in the market; a level below 1 keeps the current tier.
std::int32_t hammerTier(std::int32_t markethammer, std::int32_t currentTier);

// The gold a finished weapon pays: its level's gold plus the market's bonus in percent, in whole
// tenths as the shop advertises it. Worked out in 64 bits and kept within 32 bits, so a bad stored
// bonus cannot overflow.
std::int32_t weaponPayout(std::int32_t levelGold, std::int32_t marketmoneyup);

// A frame counter that has no end of its own stops at the largest value instead of overflowing.
inline void countFrame(std::int32_t& counter) {
    if (counter < INT32_MAX) ++counter;
}

// One more level, for a weapon that a bonus puff upgrades; a bad stored value cannot overflow.
inline std::int32_t nextLevel(std::int32_t level) { return level < INT32_MAX ? level + 1 : level; }
