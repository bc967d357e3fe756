#pragma once

#include <cstdint>

// A rectangle of the weapon page's hit tests: the lower-left corner, then the size, in the
// scrolled container's coordinates. Passed by value.
struct PageRect {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};
