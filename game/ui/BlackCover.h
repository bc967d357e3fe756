#pragma once

#include <cstdint>

#include "engine/Action.h"

// The full-screen black cover that the opening scenes fade in from and out to, one step a frame.
namespace blackcover {

inline constexpr std::int32_t kOpaque = 255;
inline constexpr int kFadeInStep = 30;
inline constexpr int kFadeOutStep = 7;

// The cover lifting from opaque: 255, 225, ... 15, then 0.
inline engine::ActionPtr fadeIn(engine::Node* cover) { return engine::fade({cover}, 0, kFadeInStep); }
// The cover falling from clear: 0, 7, ... 252, then 255.
inline engine::ActionPtr fadeOut(engine::Node* cover) { return engine::fade({cover}, kOpaque, kFadeOutStep); }

}  // namespace blackcover
