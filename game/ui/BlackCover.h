#pragma once

#include <cstdint>

#include "engine/Action.h"

// The full-screen black cover that the opening scenes fade in from and out to, one step a frame.
namespace blackcover {

inline constexpr std::int32_t kOpaque = 255;
inline constexpr int kFadeInStep = 30;
inline constexpr int kFadeOutStep = 7;

// The cover lifting from opaque, as fadeInStep counts it: 255, 225, ... 15, then 0.
inline engine::ActionPtr fadeIn(engine::Node* cover) { return engine::fade({cover}, 0, kFadeInStep); }

// Fading in: 255, 225, 195, ... 15, then 0, and it stays at 0.
constexpr std::int32_t fadeInStep(std::int32_t opacity) {
    if (opacity <= 0) return opacity;
    if (opacity == 15) return 0;
    return opacity - kFadeInStep;
}

// Fading out: 0, 7, 14, ... 252, then 255, and it stays there.
constexpr std::int32_t fadeOutStep(std::int32_t opacity) {
    if (opacity == 252) return kOpaque;
    if (opacity <= 251) return opacity + kFadeOutStep;
    return opacity;
}

}  // namespace blackcover
