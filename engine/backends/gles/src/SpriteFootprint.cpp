#include "engine/gles/SpriteFootprint.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Smooth sampling between two pixels differs from the nearest one by the offset times their
// difference: below 1/256 of a pixel no colour moves by more than one step.
constexpr float kSamplingSlack = 1.0f / 256;
// A pixel is covered when its centre lies inside the quad; a quarter pixel keeps rounding out.
constexpr float kCoverSlack = 0.25f;

bool nearInteger(float value) { return std::abs(value - std::round(value)) <= kSamplingSlack; }

}  // namespace

SpriteFootprint SpriteFootprint::of(const SpriteDraw& sprite, Size shown, Size design, int outputWidth, int outputHeight) {
    SpriteFootprint footprint;
    if (design.width <= 0 || design.height <= 0 || shown.width <= 0 || shown.height <= 0) return footprint;
    const float kx = static_cast<float>(outputWidth) / design.width, ky = static_cast<float>(outputHeight) / design.height;
    const AffineTransform& t = sprite.transform;
    const float cw = sprite.contentSize.width, ch = sprite.contentSize.height;
    // The quad's edges in output pixels, and how far one picture pixel reaches along each axis.
    const float x0 = t.tx * kx, y0 = t.ty * ky;
    const float x1 = (t.a * cw + t.tx) * kx, y1 = (t.d * ch + t.ty) * ky;
    // Any skew at all moves the far corner by a pixel's fraction; compared in pixels, not units.
    footprint.axisAligned = std::abs(t.b * cw * ky) <= kSamplingSlack && std::abs(t.c * ch * kx) <= kSamplingSlack;
    if (!footprint.axisAligned) return footprint;
    const float left = std::min(x0, x1), right = std::max(x0, x1);
    const float bottom = std::min(y0, y1), top = std::max(y0, y1);
    footprint.coversOutput = left <= kCoverSlack && bottom <= kCoverSlack && right >= outputWidth - kCoverSlack &&
                             top >= outputHeight - kCoverSlack;
    // Exact when the quad spans as many pixels as the picture shows, its edges on pixel edges.
    footprint.pixelExact = std::abs((right - left) - shown.width) <= kSamplingSlack &&
                           std::abs((top - bottom) - shown.height) <= kSamplingSlack && nearInteger(left) &&
                           nearInteger(bottom);
    return footprint;
}

}  // namespace engine
