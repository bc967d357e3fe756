#pragma once

#include "engine/Geometry.h"

// The anchor points the screens place their pictures by.
namespace anchors {

inline constexpr engine::Vec2 kCentre{0.5f, 0.5f};
inline constexpr engine::Vec2 kLowerLeft{0.0f, 0.0f};
inline constexpr engine::Vec2 kUpperLeft{0.0f, 1.0f};

}  // namespace anchors
