#pragma once

#include <cstdint>

#include "engine/Geometry.h"

// The buttons painted on the forge's background: their hit rectangles (design units, bounds
// inclusive, compared with the touch as it arrives) and the cover shown while one is held.
struct ForgeButton {
    std::int32_t id;
    float left, right, bottom, top;
    const char* cover;

    bool contains(engine::Vec2 p) const { return p.x >= left && p.x <= right && p.y >= bottom && p.y <= top; }
};

inline constexpr std::int32_t kMarketButton = 1;
inline constexpr std::int32_t kBookButton = 2;
inline constexpr std::int32_t kSettingsButton = 3;
inline constexpr std::int32_t kMakeButton = 4;

inline constexpr ForgeButton kForgeButtons[] = {
    {kMarketButton, 208.0f, 344.0f, 960.0f, 1028.0f, "ingame/normalbuttoncover.png"},
    {kBookButton, 352.0f, 488.0f, 960.0f, 1028.0f, "ingame/normalbuttoncover.png"},
    {kSettingsButton, 496.0f, 632.0f, 960.0f, 1028.0f, "ingame/normalbuttoncover.png"},
    {kMakeButton, 170.0f, 470.0f, 9.0f, 111.0f, "ingame/makebuttoncover.png"},
};

inline const ForgeButton& forgeButton(std::int32_t id) { return kForgeButtons[id - 1]; }
