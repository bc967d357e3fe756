#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// A picture of more than 256 colours brought down to a palette of 256 (libimagequant, dithered),
// so that it can be written as a palette PNG: about a third of the bytes of its true colours.
namespace art {

struct QuantisedPicture {
    std::vector<std::uint8_t> rgba;  // straight RGBA again, at most 256 colours
    // The largest difference of a channel from the original, both premultiplied by their alpha
    // (as the renderer draws them: the colour of a clear pixel never shows), 0..255.
    int largestDifference = 0;
};

// At most 256 colours already (nothing to do) or a failure of the quantiser: nothing.
std::optional<QuantisedPicture> quantise(const std::vector<std::uint8_t>& rgba, int width, int height);

// The number of colours, counted up to limit + 1.
std::size_t countColours(const std::vector<std::uint8_t>& rgba, std::size_t limit);

}  // namespace art
