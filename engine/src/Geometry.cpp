/*
 * Composes, inverts and bounds affine transforms that send (x, y) to (a * x + c * y + tx, b * x +
 * d * y + ty).
 */
#include "engine/Geometry.h"

#include <algorithm>

namespace engine {

// This transform applies first and the parent second, so order matters: tx = 10 under a parent
// scaled by 2 and moved by 5 gives 2 * 10 + 5 = 25.
AffineTransform AffineTransform::then(const AffineTransform& parent) const {
    AffineTransform r;
    r.a = parent.a * a + parent.c * b;
    r.b = parent.b * a + parent.d * b;
    r.c = parent.a * c + parent.c * d;
    r.d = parent.b * c + parent.d * d;
    r.tx = parent.a * tx + parent.c * ty + parent.tx;
    r.ty = parent.b * tx + parent.d * ty + parent.ty;
    return r;
}

AffineTransform AffineTransform::inverted() const {
    const float det = a * d - b * c;
    if (det == 0.0f) {
        // A node scaled to nothing has no inverse; undoing its translation is the least surprise.
        return {1.0f, 0.0f, 0.0f, 1.0f, -tx, -ty};
    }
    const float inv = 1.0f / det;
    AffineTransform r;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // The translation must pass through the inverted matrix too: scale 2 with tx = 10 gives -2 *
    // 10 / 4 = -5.
    r.tx = (c * ty - d * tx) * inv;
    r.ty = (b * tx - a * ty) * inv;
    return r;
}

Rect AffineTransform::boundingBox(Size size) const {
    // Rotation or a negative scale can make any corner the extreme one, so all four are compared.
    const Vec2 corners[4] = {apply({0.0f, 0.0f}), apply({size.width, 0.0f}), apply({0.0f, size.height}),
                             apply({size.width, size.height})};
    float left = corners[0].x, right = corners[0].x, bottom = corners[0].y, top = corners[0].y;
    for (const Vec2& corner : corners) {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        bottom = std::min(bottom, corner.y);
        top = std::max(top, corner.y);
    }
    return {left, bottom, right - left, top - bottom};
}

}  // namespace engine
