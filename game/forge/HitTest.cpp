/*
 * Both rectangles are shifted by the same half size, so W and H cancel out.
 */
#include "forge/HitTest.h"

bool weaponHitsWeapon(const TouchRect& a, const TouchRect& b, std::int32_t W, std::int32_t H) {
    return hittest::weaponBox(a, W, H).containsACornerOf(std::int64_t{b.x} - W / 2, std::int64_t{b.y} - H / 2,
                                                         b.width, b.height);
}
