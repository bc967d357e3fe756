#pragma once

#include <cstdint>

#include "ui/PopupFrame.h"

// The buttons painted on the forge's background: their hit rectangles (design units, bounds
// inclusive) and the cover shown while one is held, for the popup button helpers.

inline constexpr std::int32_t kMarketButton = 1;
inline constexpr std::int32_t kBookButton = 2;
inline constexpr std::int32_t kSettingsButton = 3;
inline constexpr std::int32_t kMakeButton = 4;

inline constexpr popupframe::PopupButton kForgeButtons[] = {
    {kMarketButton, 208, 344, 960, 1028, "ingame/normalbuttoncover.png"},
    {kBookButton, 352, 488, 960, 1028, "ingame/normalbuttoncover.png"},
    {kSettingsButton, 496, 632, 960, 1028, "ingame/normalbuttoncover.png"},
    {kMakeButton, 170, 470, 9, 111, "ingame/makebuttoncover.png"},
};

inline const popupframe::PopupButton& forgeButton(std::int32_t id) { return kForgeButtons[id - 1]; }
