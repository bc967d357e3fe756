#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes a finished picture as the smallest PNG that decodes to exactly its pixels: a palette of
// the fewest bits where it has at most 256 colours (with the transparent entries first, so their
// alpha chunk is short), otherwise RGB where every pixel is opaque and RGBA where not; each form
// deflated at the strongest level with every row filter and strategy tried, the smallest kept.
namespace art {

// Straight (not premultiplied) RGBA, 8 bits a channel, rows top to bottom. Empty on a failure.
std::vector<std::uint8_t> encodePng(const std::vector<std::uint8_t>& rgba, int width, int height);

// encodePng written to a file; false (and nothing left behind) when it cannot be.
bool writePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height);

}  // namespace art
