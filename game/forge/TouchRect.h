#pragma once

#include <cstdint>

// A rectangle record of the forge's hit tests: for a weapon the centre of its picture and its
// size, for a finger the point it went down on with a size of 1 x 1.
struct TouchRect {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};
