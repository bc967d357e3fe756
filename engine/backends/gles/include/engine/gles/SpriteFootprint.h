#pragma once

#include "engine/Renderer.h"

namespace engine {

// Where a sprite's quad lands in the output's pixels, and what that allows when drawing it.
struct SpriteFootprint {
    bool axisAligned = false;   // neither turned nor skewed (mirroring is allowed)
    bool pixelExact = false;    // one picture pixel to one output pixel, on the pixel grid
    bool coversOutput = false;  // every pixel of the output lies inside the quad

    // `shown` is the size of the part of the picture shown, in picture pixels; `design` is
    // stretched over `outputWidth` x `outputHeight` pixels.
    static SpriteFootprint of(const SpriteDraw& sprite, Size shown, Size design, int outputWidth, int outputHeight);
};

}  // namespace engine
