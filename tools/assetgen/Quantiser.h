#pragma once

#include <cstdint>
#include <vector>

// A picture brought down to a palette of at most so many colours (libimagequant), so that it
// can be written as a palette PNG of few bits a pixel: a fraction of the bytes of its true colours.
namespace art {

struct QuantisedPicture {
    std::vector<std::uint8_t> rgba;  // straight RGBA again, at most the palette's colours
    // The largest difference of a channel from the original, both premultiplied by their alpha
    // (as the renderer draws them: the colour of a clear pixel never shows), 0..255.
    int largestDifference = 0;
};

// One palette of at most `colours` (2..256) entries, the picture remapped to it twice: undithered
// first (each pixel its nearest entry), then dithered (the errors spread to the neighbours). Empty
// where the picture has no more colours than that already, or on a failure of the quantiser.
std::vector<QuantisedPicture> quantiseBothWays(const std::vector<std::uint8_t>& rgba, int width, int height, int colours);

// The number of colours, counted up to limit + 1.
std::size_t countColours(const std::vector<std::uint8_t>& rgba, std::size_t limit);

// The largest difference of a channel between two pictures as drawn (premultiplied), 0..255.
int largestDrawnDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b);

}  // namespace art
