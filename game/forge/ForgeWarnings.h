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

// One frame of the centre warning and of the stamina label's blink, on the counters the forge
// keeps for them. The stamina warning blinks the label while it shows; a label-only blink (for a
// player who turned the messages off) lasts 99 frames.
struct WarningCounters {
    std::int32_t warningwhat = 0;  // the kind shown, 0 none
    std::int32_t warningcnt = 0;
    std::int32_t hpblinkcnt = 0;
    std::int32_t hpblinkonly = 0;  // frames of a label-only blink, 0 none
};

enum class WarningSound { None, Warning, Gift };
enum class StaminaLabel { Unchanged, Normal, Warning };

struct WarningFrame {
    WarningCounters next;
    WarningSound sound = WarningSound::None;
    const char* message = nullptr;  // the message picture of this frame; nullptr: none shown
    bool messageEnds = false;       // and it is hidden again on this frame
    StaminaLabel label = StaminaLabel::Unchanged;
};

WarningFrame warningFrame(WarningCounters now);
