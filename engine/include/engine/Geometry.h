#pragma once

// Plain value types shared by every engine interface. Design units are floats, as a touch
// location or a position arrives; the game converts to integers where its rules say so.

namespace engine {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;
};

struct Size {
    float width = 0.0f;
    float height = 0.0f;
};

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    // Bounds inclusive on all four sides.
    bool containsPoint(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
};

// Maps a node's local coordinates to design coordinates: (x', y') = (a x + c y + tx, b x + d y + ty).
struct AffineTransform {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    AffineTransform then(const AffineTransform& parent) const;  // parent ∘ this
    AffineTransform inverted() const;
    // The axis-aligned bounds of the local rectangle (0, 0) .. size once transformed.
    Rect boundingBox(Size size) const;
};

}  // namespace engine
