#pragma once

#include <utility>

#include "engine/Geometry.h"

// A node's place or anchor as a pair, so that a test can compare and print it.
inline std::pair<float, float> xy(engine::Vec2 v) { return {v.x, v.y}; }
