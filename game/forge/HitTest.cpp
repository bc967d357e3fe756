#include "forge/HitTest.h"

namespace {

// 64-bit arithmetic: a touch far off the screen must not overflow the corner sums.
struct Box {
    std::int64_t left, bottom, width, height;

    bool contains(std::int64_t x, std::int64_t y) const {
        return left <= x && x <= left + width && bottom <= y && y <= bottom + height;
    }
    bool containsACornerOf(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h) const {
        return contains(x, y) || contains(x, y + h) || contains(x + w, y) || contains(x + w, y + h);
    }
};

Box weaponBox(const TouchRect& a, std::int32_t W, std::int32_t H) {
    return {std::int64_t{a.x} - W / 2, std::int64_t{a.y} - H / 2, a.width, a.height};
}

}  // namespace

bool touchHitsWeapon(const TouchRect& a, const TouchRect& b, std::int32_t W, std::int32_t H) {
    return weaponBox(a, W, H).containsACornerOf(b.x, b.y, b.width, b.height);
}

bool weaponHitsWeapon(const TouchRect& a, const TouchRect& b, std::int32_t W, std::int32_t H) {
    return weaponBox(a, W, H).containsACornerOf(std::int64_t{b.x} - W / 2, std::int64_t{b.y} - H / 2,
                                                b.width, b.height);
}
