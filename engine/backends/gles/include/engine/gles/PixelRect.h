#pragma once

#include <algorithm>

namespace engine {

// A rectangle of an output's pixels as GL counts them: origin bottom left, half-open.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;

    bool empty() const { return width <= 0 || height <= 0; }
    long area() const { return empty() ? 0 : static_cast<long>(width) * height; }
    int right() const { return x + width; }
    int top() const { return y + height; }
    bool operator==(const PixelRect&) const = default;

    PixelRect intersection(const PixelRect& other) const {
        const int x0 = std::max(x, other.x), y0 = std::max(y, other.y);
        const int x1 = std::min(right(), other.right()), y1 = std::min(top(), other.top());
        return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    bool intersects(const PixelRect& other) const { return !intersection(other).empty(); }
    // The smallest rectangle holding both; an empty one adds nothing.
    PixelRect bounds(const PixelRect& other) const {
        if (empty()) return other;
        if (other.empty()) return *this;
        const int x0 = std::min(x, other.x), y0 = std::min(y, other.y);
        return {x0, y0, std::max(right(), other.right()) - x0, std::max(top(), other.top()) - y0};
    }
};

}  // namespace engine
