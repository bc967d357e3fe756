#pragma once

#include <array>
#include <cstdint>

#include "forge/HammerSwing.h"
#include "forge/TouchRect.h"

namespace engine {
class Sprite;
}

// The gold a finished weapon paid, rising over it for a moment: a coin and up to seven digits.
struct RisingGold {
    static constexpr int kNodes = 8;  // element 0 the coin, elements 1..7 the digits
    std::int32_t amount = 0;          // the amount shown; 0 none
    std::int32_t frames = 0;          // frames since the payout; 0 when nothing rises
    std::int32_t rise = 0;            // how far it has risen above the weapon
    std::array<engine::Sprite*, kNodes> nodes{};
};

// One anvil slot of the forge board: what the screen keeps of it beside the value the store
// keeps (empty, a weapon level, or a hammer at work). None of it is saved.
struct ForgeSlot {
    // The weapon's centre and size, the hit rectangle; until placed it lies below the screen with
    // no size.
    TouchRect rect{0, -100, 0, 0};
    engine::Sprite* picture = nullptr;  // the weapon, the working hammer, a puff, or empty
    HammerSwing swing;                  // the working hammer's angle and half-strokes
    std::int32_t puff = 0;              // frames of the puff that ends the hammer's work
    std::int32_t merge = 0;             // frames of the merge puff; 0 none
    bool mirrored = false;              // the picture is mirrored in x
    bool making = false;                // the weapon is still being made: it merges with nothing
    RisingGold gold;
};
