#pragma once

#include <array>
#include <cstdint>

#include "market/MarketUpgrades.h"
#include "ui/Anchors.h"
#include "ui/NodeLayout.h"
#include "ui/NumberDisplay.h"
#include "ui/PopupFrame.h"

// The market's panel: its buttons, the places of its numbers and every node it builds, in the
// order it builds them. Rows 1-4 are the upgrades, 5-6 the advertisement offers, 7-8 the pages.
namespace marketlayout {

using anchors::kCentre;
using anchors::kLowerLeft;
using marketupgrades::kRows;

// Button ids: the close button, then rows 1 to 8 of the panel.
inline constexpr std::int32_t kCloseButton = 1;
inline constexpr std::int32_t kFirstUpgradeButton = 2;  // rows 1-4: ids 2-5
inline constexpr std::int32_t kBonusOfferButton = 6;    // row 5
inline constexpr std::int32_t kGoldOfferButton = 7;     // row 6
inline constexpr std::int32_t kStorePageButton = 8;     // row 7
inline constexpr std::int32_t kSocialPageButton = 9;    // row 8

inline constexpr std::int32_t kRowLeft = 493;
inline constexpr std::int32_t kRowBottom[8] = {845, 737, 629, 516, 415, 307, 187, 79};

constexpr popupframe::PopupButton rowButton(std::int32_t row) {
    constexpr std::int32_t kRowRight = 593;
    constexpr std::int32_t kRowHeight = 56;
    return {kFirstUpgradeButton + row, kRowLeft,  kRowRight, kRowBottom[row], kRowBottom[row] + kRowHeight,
            "popup/buycover.png",      popupframe::PressSound::Click};
}

inline constexpr std::array<popupframe::PopupButton, 9> kButtons{{
    {kCloseButton, 569, 635, 944, 1010, "ingame/xbuttoncover.png", popupframe::PressSound::Close},
    rowButton(0), rowButton(1), rowButton(2), rowButton(3), rowButton(4), rowButton(5), rowButton(6), rowButton(7),
}};

inline constexpr int kBackdropZ = 0;
inline constexpr int kPanelZ = 1;

// The nine-place displays: player's gold (its label in front), prices (a coin in front), the
// advertisement's gold (English puts it one pitch a digit apart, without gaps, higher up).
inline constexpr std::int32_t kNinePlaces = 9;
inline constexpr NumberPlaces kMyGoldPlaces{550.0f, 944.0f, 16.0f, 4.0f};
inline constexpr float kMyGoldLabelOffset = 142.0f;
inline constexpr float kMyGoldLabelY = 941.0f;
constexpr NumberPlaces pricePlaces(std::int32_t row) {
    constexpr float kPriceDigitY[kRows] = {834.0f, 726.0f, 618.0f, 500.0f};
    return {464.0f, kPriceDigitY[row], 16.0f, 4.0f};
}
inline constexpr float kPriceCoinY[kRows] = {831.0f, 723.0f, 615.0f, 497.0f};
inline constexpr float kPriceCoinOffset = 29.0f;
inline constexpr NumberPlaces kAdGoldPlaces{343.0f, 284.0f, 20.0f, 9.0f};
inline constexpr NumberPlaces kEnglishAdGoldPlaces{294.0f, 336.0f, 20.0f, 0.0f};

// The cool-down countdowns of rows 5 and 6: up to three digits right-aligned on the ones.
inline constexpr std::int32_t kDelayPlaces = 3;

// An empty digit node of a number: centred on its place until its picture puts it on its corner.
NodeLayout digit(const NumberPlaces& places, std::int32_t index, int z);

// The levels of rows 1-4, most significant first; English puts the stamina rows elsewhere.
// Every language but Korean and Japanese reads the English pictures and places.
bool isEnglish();

NodeLayout staminaSpeedDigit(std::int32_t index, bool english);
NodeLayout levelDigit(std::int32_t index, float y);
inline constexpr float kStaminaFullY = 721.0f;
inline constexpr float kEnglishStaminaFullY = 757.0f;
inline constexpr float kGoldBonusY = 616.0f;
inline constexpr float kHammerLevelY = 495.0f;

inline constexpr NodeLayout kMyGoldLabel{"popup/mygold.png", true, kLowerLeft, {0.0f, kMyGoldLabelY}, 100, true};
NodeLayout myGoldComma(std::int32_t k);
NodeLayout priceCoin(std::int32_t row);
NodeLayout priceComma(std::int32_t row, std::int32_t k);
NodeLayout soldOutStamp(std::int32_t row);
NodeLayout rowCap(std::int32_t row);  // the upgrades' "max" caps, then the offers' "wait" caps
inline constexpr NodeLayout kGoldWarning{"popup/warninggold.png", true, kCentre, {320.0f, 518.0f}, 500, false};
inline constexpr NodeLayout kHammer{nullptr, false, kCentre, {72.0f, 523.0f}, 100, true};
NodeLayout newBadge(std::int32_t row);
inline constexpr NodeLayout kLevel7Lock{"popup/7level.png", true, kLowerLeft, {37.0f, 381.0f}, 300, true};
inline constexpr NodeLayout kLevel10Lock{"popup/10level.png", true, kLowerLeft, {37.0f, 489.0f}, 300, true};

// After the locks.
NodeLayout adGoldComma(std::int32_t k);
inline constexpr NodeLayout kWaitSeconds[2] = {
    {"popup/waitcho.png", true, kLowerLeft, {562.0f, 385.0f}, 100, true},
    {"popup/waitcho.png", true, kLowerLeft, {562.0f, 277.0f}, 100, true},
};
NodeLayout delayDigit(std::int32_t offer, std::int32_t index);  // offer 0 bonus, 1 gold
NodeLayout adGoldDigit(std::int32_t index, bool english);
inline constexpr NodeLayout kTutorialCover{"ingame/tutorialcover.png", false, kLowerLeft, {25.0f, 45.0f}, 400, true};
inline constexpr NodeLayout kAdsWarning{"popup/adswarning.png", true, kCentre, {320.0f, 363.0f}, 500, false};
NodeLayout hammerPlus(std::int32_t index);  // "+" and up to two digits

}  // namespace marketlayout
