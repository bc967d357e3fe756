#pragma once

#include <cstdint>

// The forge's centre warning messages, by kind: 1 no stamina, 2 board full, 3 best weapon,
// 4 bonus time extended.
struct WarningKind {
    const char* picture;      // with language variants
    std::int32_t soundFrame;  // the frame count on which its sound plays
    std::int32_t limit;       // shown until its frame count exceeds this
    bool gift;                // the bonus-extended message plays the gift sound, the others a warning
};

inline constexpr std::int32_t kStaminaWarning = 1;
inline constexpr std::int32_t kBoardFullWarning = 2;
inline constexpr std::int32_t kBestWeaponWarning = 3;
inline constexpr std::int32_t kBonusExtendedWarning = 4;

inline constexpr WarningKind kWarnings[] = {
    {"ingame/warninghp.png", 0, 99, false},
    {"ingame/warning30.png", 0, 149, false},
    {"ingame/warningbest.png", 0, 149, false},
    {"ingame/bonus30warning.png", 1, 179, true},
};

inline const WarningKind& warningKind(std::int32_t kind) { return kWarnings[kind - 1]; }
