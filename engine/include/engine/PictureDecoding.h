#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/Geometry.h"

namespace engine {

// A picture decoded for a texture: rows top to bottom, four bytes a pixel (R, G, B, A), the colour
// already multiplied by its alpha so that scaled and blended edges keep no dark fringe.
struct DecodedPicture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> premultipliedRgba;
};

// Multiplies the colour of `pixels` RGBA pixels by their alpha, in place.
void premultiplyAlpha(unsigned char* rgba, std::size_t pixels);

// The whole picture; nothing when the bytes are not a readable PNG, or when its header claims more
// than kMaxPictureSide on a side (checked before the decoder sees the bytes; see PictureHeader.h,
// which also gives a picture's size without decoding it).
std::optional<DecodedPicture> decodePicture(const std::vector<unsigned char>& bytes);

}  // namespace engine
