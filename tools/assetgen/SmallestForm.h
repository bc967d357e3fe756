#pragma once

#include <cstdint>
#include <vector>

// Of the forms a finished picture can be written in, the smallest file that draws it with no
// visible loss: its own pixels exactly where they have at most 256 colours (a palette of them);
// otherwise its own pixels in true colour or a palette of fewer entries, undithered or dithered,
// whose drawn pixels stay within a bound of them, whichever is smaller.
namespace art {

// No channel of a drawn (premultiplied) pixel more than this far from the drawn original: a
// difference no one sees on a phone's screen.
constexpr int kLargestInvisibleDifference = 16;

struct PictureForm {
    std::vector<std::uint8_t> png;  // empty on a failure
    // The largest difference of a drawn (premultiplied) channel from the picture's own, 0..255.
    int largestDifference = 0;
    int colours = 0;  // 0 where written in true colour
};

// Straight RGBA, 8 bits a channel, rows top to bottom.
PictureForm smallestForm(std::vector<std::uint8_t> rgba, int width, int height, int largestInvisibleDifference);

}  // namespace art
