#pragma once

#include <cstdint>
#include <span>

// The puffs of smoke on the anvil, frame by frame: the one that ends a hammer's work, the bonus
// puff that upgrades a weapon made during bonus time, and the one of a merge. A puff's counter
// starts at 0 and goes up by one a frame before it is looked up here.

enum class PuffSound { None, Puff, BonusPuff };

struct PuffFrame {
    std::int32_t frame;
    const char* picture;  // nullptr: the picture stays
    PuffSound sound;
    bool hidesRisingGold;  // the puff's first picture covers the amount the slot was showing
};

// The hammer's puff; on its end frame the new weapon comes out.
inline constexpr PuffFrame kMakingPuff[] = {
    {1, "ingame/pung1.png", PuffSound::None, true}, {2, nullptr, PuffSound::Puff, false},
    {3, "ingame/pung2.png", PuffSound::None, false}, {6, "ingame/pung3.png", PuffSound::None, false},
    {9, "ingame/pung4.png", PuffSound::None, false}, {12, "ingame/pung5.png", PuffSound::None, false},
};
inline constexpr std::int32_t kMakingPuffEnd = 15;

// The bonus puff follows on the same counter; on its end frame the weapon is one level higher.
inline constexpr PuffFrame kBonusPuff[] = {
    {30, "ingame/bonuspung1.png", PuffSound::None, true}, {31, nullptr, PuffSound::BonusPuff, false},
    {33, "ingame/bonuspung2.png", PuffSound::None, false}, {36, "ingame/bonuspung3.png", PuffSound::None, false},
    {39, "ingame/bonuspung4.png", PuffSound::None, false}, {42, "ingame/bonuspung5.png", PuffSound::None, false},
};
inline constexpr std::int32_t kBonusPuffEnd = 45;

// The merge puff; on its end frame the merged weapon shows.
inline constexpr PuffFrame kMergePuff[] = {
    {2, "ingame/pung1.png", PuffSound::None, false}, {3, nullptr, PuffSound::Puff, false},
    {5, "ingame/pung2.png", PuffSound::None, false}, {8, "ingame/pung3.png", PuffSound::None, false},
    {11, "ingame/pung4.png", PuffSound::None, false}, {14, "ingame/pung5.png", PuffSound::None, false},
};
inline constexpr std::int32_t kMergePuffEnd = 17;

// What a schedule does on this frame, or nullptr when nothing.
const PuffFrame* puffFrame(std::span<const PuffFrame> schedule, std::int32_t frame);
