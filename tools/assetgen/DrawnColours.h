#pragma once

#include <cstdint>
#include <vector>

// The renderer draws a picture premultiplied by its alpha, so of a pixel only 1 + alpha of the
// 256 values of each straight channel can be told apart: a clear pixel's colour never shows, a
// faint edge of one colour over another gets many values that all draw the same. Settling each
// pixel on one straight colour of those that draw alike leaves what is drawn exactly as it was
// and merges the colours a palette would otherwise need: anti-aliased text of one colour comes
// to at most 256 of them.
namespace art {

// Straight RGBA, in place: each pixel's colour the one that premultiplies to what it did.
void settleDrawnColours(std::vector<std::uint8_t>& rgba);

}  // namespace art
