#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes a finished picture as the smallest PNG that decodes to exactly its pixels: a palette of
// the fewest bits where it has at most 256 colours (with the transparent entries first, so their
// alpha chunk is short), otherwise RGB where every pixel is opaque and RGBA where not.
namespace art {

enum class Effort {
    // One deflate at zlib's strongest level with the rows' usual filter: enough to tell which of
    // several forms of a picture is the smallest.
    Quick,
    // Every row filter and deflate strategy tried at zlib's strongest level, and the smallest of
    // them deflated again by Zopfli, whose search finds a few per cent more than zlib's.
    Strongest,
};

// Straight (not premultiplied) RGBA, 8 bits a channel, rows top to bottom. Empty on a failure.
std::vector<std::uint8_t> encodePng(const std::vector<std::uint8_t>& rgba, int width, int height,
                                    Effort effort = Effort::Strongest);

// An encoded picture written to a file; false (and nothing left behind) when it cannot be.
bool writeFile(const std::string& path, const std::vector<std::uint8_t>& encoded);

}  // namespace art
