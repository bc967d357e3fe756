#pragma once

#include <array>

#include "ui/Anchors.h"
#include "ui/NodeLayout.h"

// The forge's fixed layout: every node the scene builds at creation, with the picture it starts
// with, its anchor, place, depth and whether it is shown at first.
namespace forgelayout {

using anchors::kCentre;
using anchors::kLowerLeft;
using anchors::kUpperLeft;

// Depths of the board's weapons: by the depth rule above the base, the held one over all of
// them, and empty slots and working hammers in a band of their own.
inline constexpr int kZWeaponBase = 10;
inline constexpr int kZEmptyOrHammer = 100;
inline constexpr int kZHeldWeapon = 101;
// Depths of the popups the forge opens over itself.
inline constexpr int kZBonusTutorialPopup = 1000;
inline constexpr int kZBonusEventPopup = 1001;
inline constexpr int kZBookPopup = 1000;
inline constexpr float kBookPopupY = -5.0f;  // the book sits 5 units low

inline constexpr NodeLayout kBackground{"ingame/background.png", true, kLowerLeft, {0, 0}, 0, true};
inline constexpr NodeLayout kBlackCover{"ingame/blackbackground.png", false, kLowerLeft, {0, 0}, 2000, true};
inline constexpr NodeLayout kMakeButtonNode{nullptr, false, kCentre, {170, 9}, 200, true};
inline constexpr NodeLayout kButtonCover{nullptr, false, kCentre, {0, 0}, 201, false};
inline constexpr NodeLayout kStaminaBar{nullptr, false, kLowerLeft, {12, 964}, 1, true};
inline constexpr NodeLayout kMuscle{"ingame/muscle.png", false, kLowerLeft, {24, 968}, 2, true};
inline constexpr NodeLayout kStaminaLabel{"ingame/hpchar.png", true, kLowerLeft, {0, 0}, 2, true};
inline constexpr std::array<NodeLayout, 2> kStaminaDigitNodes{{
    {nullptr, false, kCentre, {0, 0}, 4, true},
    {nullptr, false, kCentre, {0, 0}, 3, true},
}};
inline constexpr std::array<NodeLayout, 2> kGoldCommas{{
    {"number/jum.png", false, kLowerLeft, {505, 915}, 199, false},
    {"number/jum.png", false, kLowerLeft, {435, 915}, 199, false},
}};
inline constexpr NodeLayout kGoldIcon{"ingame/gold.png", false, kLowerLeft, {0, 0}, 200, true};
inline constexpr NodeLayout kGoldUnit{"number/goldchar.png", true, kLowerLeft, {579, 913}, 200, true};
NodeLayout goldDigit(int index);  // index = decimal place − 1
inline constexpr NodeLayout kWeapon{nullptr, false, kCentre, {0, 0}, 0, true};
NodeLayout risingGold(int element);  // element 0 the coin, 1..7 the digits
inline constexpr std::array<NodeLayout, 2> kRedMarks{{
    {"ingame/newweapon.png", false, kLowerLeft, {204, 1008}, 202, false},  // on the market button
    {"ingame/newweapon.png", false, kLowerLeft, {348, 1008}, 202, false},  // on the book button
}};
inline constexpr NodeLayout kWarning{nullptr, false, kCentre, {320, 518}, 150, false};
inline constexpr NodeLayout kBonusLabel{"ingame/bonustimechar.png", true, kLowerLeft, {10, 913}, 200, false};
inline constexpr NodeLayout kBonusUnit{"ingame/bonuscho.png", true, kLowerLeft, {0, 0}, 205, false};
NodeLayout bonusDigit(int index);  // index 0 = most significant
inline constexpr NodeLayout kLevel10Hint{"ingame/lv10warning.png", true, kCentre, {320, 218}, 1200, false};
// Built only while the tutorial runs.
inline constexpr NodeLayout kTutorialHand{nullptr, false, kCentre, {208, 1028}, 200, true};
inline constexpr NodeLayout kTutorialMessage{nullptr, false, kCentre, {320, 866}, 500, true};
inline constexpr std::array<NodeLayout, 3> kLocks{{
    {"ingame/closebutton.png", false, kLowerLeft, {208, 960}, 10, false},  // market
    {"ingame/closebutton.png", false, kLowerLeft, {352, 960}, 10, false},  // book
    {"ingame/closebutton.png", false, kLowerLeft, {496, 960}, 10, false},  // settings
}};

}  // namespace forgelayout
